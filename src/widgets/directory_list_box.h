// SPDX-License-Identifier: MIT
// The open folder with its parent folders above it and its subfolders below; a folder is
// opened by a double click or Enter, a single click only highlights it.
#pragma once

#include <QListWidget>
#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace quendrix {

class DirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    // What each item holds besides its text (the folder's name; "/" for the root).
    enum ItemRole {
        PathRole = Qt::UserRole,  // the item's folder as nativeFolder() gives it (bytes)
        LevelRole,                // 0 for the root, one more for each folder below it
    };

    // Opens the process's current folder (its subfolders are read when the list is first
    // shown).
    explicit DirectoryListBox(QWidget* parent);
    // The folder a list opens as it is built, in the forms nativeFolder() and folder() give.
    static std::string startNativeFolder();
    static QString startFolder();

    // The open folder: absolute, "/" as the separator, no trailing separator except for
    // the root folder "/"; as the system's bytes, and as it is shown (where a name is no
    // valid text, as well as the toolkit can).
    std::string nativeFolder() const { return folder_; }
    QString folder() const;
    // Opens the folder; raises EInOutError (the runtime's text) when it cannot be read,
    // leaving the list as it was.
    void openNativeFolder(const std::string& path);
    void openFolder(const QString& path);

    // An error that escapes what the user does with the list or its drive selector (a
    // double click or Enter on a folder that cannot be read, a drive that cannot be
    // opened) cannot leave Qt's event dispatch; it is handed to this handler instead,
    // inside the catch block (std::current_exception() is the error). The program installs
    // one that shows its error box; without one the error only reaches the debug output.
    static void setErrorHandler(std::function<void(const std::exception&)> handler);

signals:
    void folderChanged(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openItem(QListWidgetItem* item);
    void showFolder(const std::string& folder, const std::vector<std::string>& subfolders);
    std::string folder_;
    bool listPending_ = false;
    QIcon openIcon_;
    QIcon closedIcon_;
};

}  // namespace quendrix
