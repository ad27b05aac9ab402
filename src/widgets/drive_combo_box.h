// SPDX-License-Identifier: MIT
// The machine's drives: on this platform the roots of its mounted file systems. Choosing
// one opens it in the linked directory list.
#pragma once

#include <QComboBox>
#include <QMetaObject>
#include <QPointer>
#include <memory>
#include <vector>

class QTimer;

namespace quendrix {

class DirectoryListBox;
struct Volume;

class DriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveComboBox(QWidget* parent);
    // Links the list and chooses the drive of its folder; the selector then follows every
    // folder the list opens. An error of opening a chosen drive goes to the handler set
    // with DirectoryListBox::setErrorHandler.
    void setDirList(DirectoryListBox* list);
    // Chooses the drive that holds this folder, without opening anything.
    void followFolder(const QString& folder);
    // The root folder of entry index ("/" as the separator).
    QString driveRoot(int index) const;
    // Reads the machine's volumes again, keeping the drive chosen; the list is read when the
    // selector is first shown and each time it drops down. Until then it holds the root
    // folder only. The volumes are read on a thread of their own, since a share whose server
    // is gone may never answer: the list changes when they are read, and nothing waits.
    void refreshDrives();
    // Whether a reading of the volumes is still under way.
    bool readingDrives() const { return reading_ != nullptr; }

    void showPopup() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Reading;
    void takeReadDrives();
    void openDrive(int index);
    std::shared_ptr<Reading> reading_;
    QTimer* readingPoll_ = nullptr;
    QPointer<DirectoryListBox> list_;
    QMetaObject::Connection following_;
    bool drivesPending_ = false;
};

}  // namespace quendrix
