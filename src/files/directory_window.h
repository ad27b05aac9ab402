// SPDX-License-Identifier: MIT
// The working-directory dialog: the folders and drives of the machine, Make Folder, Ok and
// Cancel. Ok makes the folder shown the working folder and copies the applet into it.
#pragma once

#include <string>

#include "project/program_state.h"
#include "widgets/on_demand_window.h"

class QFrame;
class QLabel;
class QPushButton;

namespace quendrix {

class DirectoryListBox;
class DriveComboBox;

class DirectoryWindow : public OnDemandWindow {
    Q_OBJECT
public:
    DirectoryWindow(ProgramState& state, QWidget* owner);

    // The creation handler: the program's folder is the one the list opens first.
    void start();
    // Shown for the first choice of the run, which cannot be cancelled.
    void showForFirstChoice();
    // The folder the list shows.
    std::string shownFolder();
    // The folder becomes the working folder; the dialog goes, and may be cancelled from now.
    void useFolder(const std::string& folder);
    // The folder the list opens first instead of the program's: the working folder of the
    // last run. One that is gone or cannot be opened is passed over without a word.
    void openFirst(const std::string& folder);
    // An opened page's folder became the working folder: the list shows it, and the
    // dialog goes and may be cancelled from now, as after Ok.
    void tookFolderOfOpenedPage();

signals:
    // The working folder changed (the main window shows it).
    void workingDirChanged();
    // Make Folder was pressed.
    void makeFolderAsked();

private:
    void layOutControls() override;

    ProgramState& state_;

    QLabel* captionLabel = nullptr;
    QFrame* listFrame = nullptr;
    QFrame* buttonFrame = nullptr;
    DirectoryListBox* folderList = nullptr;
    DriveComboBox* driveBox = nullptr;
    QPushButton* makeFolderButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

}  // namespace quendrix
