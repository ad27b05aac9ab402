// The machine's drives: on this platform the roots of its mounted file systems. Choosing
// one opens it in the linked directory list.
#pragma once

#include <QComboBox>

namespace quendrix {

class DirectoryListBox;

class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent);
    void setDirList(DirectoryListBox* list);
    // Chooses the drive that holds this folder, without opening anything.
    void followFolder(const QString& folder);

private:
    void openDrive(int index);
    DirectoryListBox* list_ = nullptr;
};

}  // namespace quendrix
