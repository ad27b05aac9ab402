// SPDX-License-Identifier: MIT
#include "widgets/directory_list_box.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "widgets/pictures.h"
#include "widgets/user_action.h"

namespace quendrix {

namespace {

constexpr int ItemHeight = 16;
constexpr int LevelIndent = 6;

// Each folder is indented by its depth below the root, so the parents read as a path down
// to the open folder and its subfolders hang below it.
class FolderItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(option.rect.left() + indentOf(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QSize natural = QStyledItemDelegate::sizeHint(option, index);
        return {natural.width() + indentOf(index), ItemHeight};
    }

private:
    static int indentOf(const QModelIndex& index) {
        return LevelIndent * index.data(DirectoryListBox::LevelRole).toInt();
    }
};

// Paths are carried as the system's bytes, so that a folder whose name is no valid UTF-8
// opens all the same; only what is shown goes through the toolkit's text. On Windows the
// bytes are UTF-8, which holds every name there.
QString shown(const std::string& path) {
#ifdef Q_OS_WIN
    return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

std::string nativeOf(const QString& path) {
#ifdef Q_OS_WIN
    return QDir::fromNativeSeparators(path).toUtf8().toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

std::filesystem::path fsPath(const std::string& folder) {
#ifdef Q_OS_WIN
    return std::filesystem::path(shown(folder).toStdWString());
#else
    return std::filesystem::path(folder);
#endif
}

std::string nativeOf(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return nativeOf(QString::fromStdWString(path.wstring()));
#else
    return path.native();
#endif
}

// The runtime's input/output texts are keyed by the C library's error numbers.
int errorNumberOf(const std::error_code& error) {
    const std::error_condition condition = error.default_error_condition();
    return condition.category() == std::generic_category() ? condition.value() : error.value();
}

std::vector<std::string> readSubfolders(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<std::string> names;
    for (fs::directory_iterator entry(fsPath(folder), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;  // an entry that vanished or cannot be examined is no folder
        if (!entry->is_directory(ignored)) continue;
        std::string name = nativeOf(entry->path().filename());
        if (name.empty() || name.front() == '.') continue;
        names.push_back(std::move(name));
    }
    if (error) raiseIoError(errorNumberOf(error));
    // In the order the names are shown; names that show alike keep the order of their bytes.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = QString::compare(shown(a), shown(b), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

// The length of the root at the start of an absolute path: 1 for "/", 3 for a drive's "C:/";
// 0 for a relative path.
std::size_t rootLength(const std::string& path) {
    if (!path.empty() && path.front() == '/') return 1;
#ifdef Q_OS_WIN
    if (path.size() >= 3 && path[1] == ':' && path[2] == '/') return 3;
#endif
    return 0;
}

std::string currentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? nativeOf(QDir::currentPath()) : nativeOf(current);
}

// Absolute, "/" as the separator, without "." and "..", no empty names and no trailing
// separator but the root's.
std::string normalizedFolder(std::string path) {
#ifdef Q_OS_WIN
    std::replace(path.begin(), path.end(), '\\', '/');
#endif
    if (rootLength(path) == 0) path = currentFolder() + "/" + path;
    const std::size_t root = rootLength(path);
    std::vector<std::string> parts;
    std::size_t begin = root;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(begin, end - begin);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        begin = end + 1;
    }
    std::string folder = path.substr(0, root);
    for (std::size_t i = 0; i < parts.size(); ++i) folder += (i == 0 ? "" : "/") + parts[i];
    return folder;
}

std::string childPath(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

struct Level {
    std::string name;
    std::string path;
};

// The root and every folder down to this one: "/home/ann" gives "/", "home", "ann"; a
// drive's folder "C:/web" gives "C:/", "web".
std::vector<Level> levelsOf(const std::string& folder) {
    const std::string root = folder.substr(0, std::max<std::size_t>(rootLength(folder), 1));
    std::vector<Level> levels{{root, root}};
    std::string path = root;
    std::size_t begin = root.size();
    while (begin < folder.size()) {
        std::size_t end = folder.find('/', begin);
        if (end == std::string::npos) end = folder.size();
        if (end > begin) {
            const std::string part = folder.substr(begin, end - begin);
            path = childPath(path, part);
            levels.push_back({part, path});
        }
        begin = end + 1;
    }
    return levels;
}

}  // namespace

DirectoryListBox::DirectoryListBox(QWidget* parent)
    : QListWidget(parent), openIcon_(folderIcon(true)), closedIcon_(folderIcon(false)) {
    setItemDelegate(new FolderItemDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(ItemHeight, ItemHeight));
    // Not itemActivated: some styles activate on a single click, which here only highlights.
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { runUserAction([this, item] { openItem(item); }); });
    // The folder is known at once; its listing is read when the list is first shown, since
    // the window holding it is mostly never opened in a session.
    folder_ = startNativeFolder();
    listPending_ = true;
}

std::string DirectoryListBox::startNativeFolder() {
    return normalizedFolder(currentFolder());
}

QString DirectoryListBox::startFolder() {
    return shown(startNativeFolder());
}

void DirectoryListBox::showEvent(QShowEvent* event) {
    if (listPending_) {
        const std::string folder = folder_;
        try {
            showFolder(folder, readSubfolders(folder));
        } catch (const EInOutError&) {
            // The folder the program started in cannot be listed: show where it is all the
            // same.
            showFolder(folder, {});
        }
    }
    QListWidget::showEvent(event);
}

void DirectoryListBox::setErrorHandler(std::function<void(const std::exception&)> handler) {
    setUserActionErrorHandler(std::move(handler));
}

QString DirectoryListBox::folder() const {
    return shown(folder_);
}

void DirectoryListBox::openFolder(const QString& path) {
    openNativeFolder(nativeOf(path));
}

void DirectoryListBox::openNativeFolder(const std::string& path) {
    const std::string folder = normalizedFolder(path);
    const std::vector<std::string> subfolders = readSubfolders(folder);  // raises first
    showFolder(folder, subfolders);
    emit folderChanged(shown(folder_));
}

void DirectoryListBox::showFolder(const std::string& folder,
                                  const std::vector<std::string>& subfolders) {
    clear();
    const std::vector<Level> levels = levelsOf(folder);
    auto add = [this](const QIcon& icon, const std::string& name, const std::string& path,
                      int level) {
        auto* item = new QListWidgetItem(icon, shown(name));
        item->setData(PathRole, QByteArray::fromStdString(path));
        item->setData(LevelRole, level);
        addItem(item);
        return item;
    };
    QListWidgetItem* open = nullptr;
    for (std::size_t level = 0; level < levels.size(); ++level)
        open = add(openIcon_, levels[level].name, levels[level].path, static_cast<int>(level));
    const int below = static_cast<int>(levels.size());
    for (const std::string& name : subfolders)
        add(closedIcon_, name, childPath(folder, name), below);
    folder_ = folder;
    listPending_ = false;
    // Making it current also scrolls it into view, when the list is first shown if need be.
    setCurrentItem(open);
}

void DirectoryListBox::openItem(QListWidgetItem* item) {
    if (item == nullptr) return;
    // The item goes with the old list.
    const std::string path = item->data(PathRole).toByteArray().toStdString();
    openNativeFolder(path);
}

void DirectoryListBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QListWidgetItem* item = currentItem();
        runUserAction([this, item] { openItem(item); });
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace quendrix
