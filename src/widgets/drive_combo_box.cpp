#include "widgets/drive_combo_box.h"

#include <QDir>

#include "widgets/directory_list_box.h"
#include "widgets/user_action.h"
#include "widgets/volumes.h"

namespace quendrix {

DriveComboBox::DriveComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // The root folder stands for the machine's volumes until the selector is first shown:
    // reading the mounted file systems waits until someone can see them.
    const QString root = QDir::rootPath();
    addItem(root, root);
    drivesPending_ = true;
    connect(this, &QComboBox::activated, this,
            [this](int index) { runUserAction([this, index] { openDrive(index); }); });
}

QString DriveComboBox::driveRoot(int index) const {
    return itemData(index).toString();
}

void DriveComboBox::refreshDrives() {
    drivesPending_ = false;
    const QString chosen = driveRoot(currentIndex());
    clear();
    for (const Volume& volume : machineVolumes()) {
        const QString label = volume.name.isEmpty() ? volume.rootPath
                                                    : volume.rootPath + QStringLiteral("  [") +
                                                          volume.name + QLatin1Char(']');
        addItem(label, volume.rootPath);
    }
    if (list_) {
        followFolder(list_->folder());
    } else if (!chosen.isEmpty()) {
        followFolder(chosen);
    }
}

void DriveComboBox::showEvent(QShowEvent* event) {
    if (drivesPending_) refreshDrives();
    QComboBox::showEvent(event);
}

void DriveComboBox::showPopup() {
    refreshDrives();
    QComboBox::showPopup();
}

void DriveComboBox::setDirList(DirectoryListBox* list) {
    disconnect(following_);
    list_ = list;
    if (!list_) return;
    following_ =
        connect(list_, &DirectoryListBox::folderChanged, this, &DriveComboBox::followFolder);
    followFolder(list_->folder());
}

void DriveComboBox::followFolder(const QString& folder) {
    QStringList roots;
    for (int i = 0; i < count(); ++i) roots.append(driveRoot(i));
    const int index = volumeHolding(roots, folder);
    // Selecting from code emits no activated(), so nothing is opened.
    if (index >= 0) setCurrentIndex(index);
}

void DriveComboBox::openDrive(int index) {
    if (!list_ || index < 0) return;
    try {
        list_->openFolder(driveRoot(index));
    } catch (...) {
        // The list keeps its folder, so the selector shows that folder's drive again.
        followFolder(list_->folder());
        throw;
    }
}

}  // namespace quendrix
