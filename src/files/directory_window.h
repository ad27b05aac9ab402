// The working-directory dialog and the new-folder dialog.
#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quendrix {

class DirectoryListBox;
class DriveComboBox;

class TDirectoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit TDirectoryWindow(QWidget* owner);

    void FormCreate();
    void Button1Click();  // Cancel
    void Button2Click();  // Ok
    void Button3Click();  // Make Folder

    QLabel* Label1 = nullptr;
    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    DirectoryListBox* DirectoryListBox1 = nullptr;
    DriveComboBox* DriveComboBox1 = nullptr;
    QPushButton* Button3 = nullptr;  // "Make Folder"
    QPushButton* Button2 = nullptr;  // "Ok"
    QPushButton* Button1 = nullptr;  // "Cancel"
};

class TmakeDirectoryWindow : public QWidget {
    Q_OBJECT
public:
    explicit TmakeDirectoryWindow(QWidget* owner);

    void Button1Click();  // Ok
    void CancelClick();

    QFrame* Bevel1 = nullptr;
    QFrame* Bevel2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Dir_name_box = nullptr;
    QPushButton* Button1 = nullptr;  // "Ok"
    QPushButton* Cancel = nullptr;
};

// Copies the class files from ProgramDir and every slide's image from PreviousWorkingDir
// into WorkingDir; raises EConvertError when the slide count is not a number.
void DeployApplet();

}  // namespace quendrix
