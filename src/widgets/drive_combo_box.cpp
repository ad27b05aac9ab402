// SPDX-License-Identifier: MIT
#include "widgets/drive_combo_box.h"

#include <QDir>
#include <QStandardItemModel>
#include <QTimer>
#include <mutex>
#include <system_error>
#include <thread>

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

// What the reading thread hands back; the thread of a share that never answers keeps it
// after the selector is gone.
struct DriveComboBox::Reading {
    std::mutex mutex;
    bool done = false;
    std::vector<Volume> volumes;
};

void DriveComboBox::refreshDrives() {
    drivesPending_ = false;
    if (reading_) return;  // the reading under way gives the newest list
    auto reading = std::make_shared<Reading>();
    try {
        std::thread([reading] {
            std::vector<Volume> volumes = machineVolumes();
            const std::lock_guard lock(reading->mutex);
            reading->volumes = std::move(volumes);
            reading->done = true;
        }).detach();
    } catch (const std::system_error&) {
        return;  // no thread to read on: the list stays as it is
    }
    reading_ = std::move(reading);
    if (readingPoll_ == nullptr) {
        readingPoll_ = new QTimer(this);
        readingPoll_->setInterval(10);
        connect(readingPoll_, &QTimer::timeout, this, &DriveComboBox::takeReadDrives);
    }
    readingPoll_->start();
}

void DriveComboBox::takeReadDrives() {
    std::vector<Volume> volumes;
    {
        const std::lock_guard lock(reading_->mutex);
        if (!reading_->done) return;
        volumes = std::move(reading_->volumes);
    }
    reading_.reset();
    readingPoll_->stop();
    const auto labelOf = [](const Volume& volume) {
        const QString root = pathText(volume.rootPath);
        return volume.name.empty() ? root
                                   : root + QStringLiteral("  [") +
                                         QString::fromStdString(volume.name) + QLatin1Char(']');
    };
    const auto* items = qobject_cast<QStandardItemModel*>(model());
    const auto same = [&] {
        if (count() != static_cast<int>(volumes.size())) return false;
        for (int i = 0; i < count(); ++i) {
            const Volume& volume = volumes[static_cast<std::size_t>(i)];
            if (driveRoot(i) != pathText(volume.rootPath) || itemText(i) != labelOf(volume))
                return false;
            if (items && items->item(i)->isEnabled() != volume.answered) return false;
        }
        return true;
    };
    // The same list again leaves an open drop-down as it is.
    if (same()) return;
    const QString chosen = driveRoot(currentIndex());
    clear();
    for (const Volume& volume : volumes) {
        addItem(labelOf(volume), pathText(volume.rootPath));
        // A mount that did not answer cannot be opened: listing its folders would wait on it.
        if (items && !volume.answered) items->item(count() - 1)->setEnabled(false);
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
