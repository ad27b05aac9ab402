// The working-directory dialog and the new-folder dialog.
#pragma once

#include <QWidget>

#include "shell/built_on_demand.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quendrix {

class DirectoryListBox;
class DriveComboBox;

struct DirectoryWindowControls {
    QLabel* Label1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    DirectoryListBox* DirectoryListBox1 = nullptr;
    DriveComboBox* DriveComboBox1 = nullptr;
    QPushButton* Button3 = nullptr;  // "Make Folder"
    QPushButton* Button2 = nullptr;  // "Ok"
    QPushButton* Button1 = nullptr;  // "Cancel"
};

class TDirectoryWindow : public QWidget, private DirectoryWindowControls {
    Q_OBJECT
public:
    explicit TDirectoryWindow(QWidget* owner);

    // The controls, built on the first call (the dialog starts hidden).
    const DirectoryWindowControls& ui();
    void setVisible(bool visible) override;

    void FormCreate();
    void Button1Click();  // Cancel
    void Button2Click();  // Ok
    void Button3Click();  // Make Folder

private:
    void buildControls();
    BuiltOnDemand controls_;
};

struct MakeDirectoryWindowControls {
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Dir_name_box = nullptr;
    QPushButton* Button1 = nullptr;  // "Ok"
    QPushButton* Cancel = nullptr;
};

class TmakeDirectoryWindow : public QWidget, private MakeDirectoryWindowControls {
    Q_OBJECT
public:
    explicit TmakeDirectoryWindow(QWidget* owner);

    // The controls, built on the first call (the dialog starts hidden).
    const MakeDirectoryWindowControls& ui();
    void setVisible(bool visible) override;

    void Button1Click();  // Ok
    void CancelClick();

private:
    void buildControls();
    BuiltOnDemand controls_;
};

// Copies the class files from ProgramDir and every slide's image from PreviousWorkingDir
// into WorkingDir; raises EConvertError when the slide count is not a number.
void DeployApplet();

}  // namespace quendrix
