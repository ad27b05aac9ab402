// SPDX-License-Identifier: MIT
// The new-folder dialog: a folder of the name typed is made in the folder the
// working-directory dialog shows, and becomes the working folder.
#pragma once

#include "widgets/on_demand_window.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quendrix {

class DirectoryWindow;

class MakeDirectoryWindow : public OnDemandWindow {
    Q_OBJECT
public:
    MakeDirectoryWindow(DirectoryWindow& directoryWindow, QWidget* owner);

private:
    void layOutControls() override;
    // Ok: makes the folder and takes it as the working folder.
    void makeFolder();

    DirectoryWindow& directoryWindow_;

    QFrame* nameFrame = nullptr;
    QFrame* buttonFrame = nullptr;
    QLabel* nameLabel = nullptr;
    QLineEdit* nameEdit = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

}  // namespace quendrix
