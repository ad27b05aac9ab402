// The open folder with its parent folders above it and its subfolders below; a folder is
// opened by a double click or Enter, a single click only highlights it.
#pragma once

#include <QListWidget>
#include <exception>
#include <functional>

namespace quendrix {

class DirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    // What each item holds besides its text (the folder's name; "/" for the root).
    enum ItemRole {
        PathRole = Qt::UserRole,  // the item's folder, in the form folder() gives
        LevelRole,                // 0 for the root, one more for each folder below it
    };

    // Opens the process's current folder (its subfolders are read when the list is first
    // shown).
    explicit DirectoryListBox(QWidget* parent);
    // The folder a list opens as it is built, in the form folder() gives.
    static QString startFolder();

    // The open folder: absolute, "/" as the separator, no trailing separator except for
    // the root folder "/".
    QString folder() const { return folder_; }
    // Opens the folder; raises EInOutError (the runtime's text) when it cannot be read,
    // leaving the list as it was.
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
    void showFolder(const QString& folder, const QStringList& subfolders);
    QString folder_;
    bool listPending_ = false;
    QIcon openIcon_;
    QIcon closedIcon_;
};

}  // namespace quendrix
