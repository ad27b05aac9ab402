// The open folder with its parent folders above it and its subfolders below; a folder is
// opened by a double click or Enter, a single click only highlights it.
#pragma once

#include <QListWidget>

namespace quendrix {

class DirectoryListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirectoryListBox(QWidget* parent);

    // The open folder: absolute, "/" as the separator, no trailing separator except for
    // the root folder "/".
    QString folder() const { return folder_; }
    // Opens the folder; raises EInOutError (the runtime's text) when it cannot be read,
    // leaving the list as it was.
    void openFolder(const QString& path);

signals:
    void folderChanged(const QString& folder);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void openItem(QListWidgetItem* item);
    QString folder_;
};

}  // namespace quendrix
