#include "widgets/directory_list_box.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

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

std::filesystem::path nativePath(const QString& folder) {
#ifdef Q_OS_WIN
    return std::filesystem::path(folder.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(folder).toStdString());
#endif
}

QString nameOf(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.filename().wstring());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.filename().native()));
#endif
}

// The runtime's input/output texts are keyed by the C library's error numbers.
int errorNumberOf(const std::error_code& error) {
    const std::error_condition condition = error.default_error_condition();
    return condition.category() == std::generic_category() ? condition.value() : error.value();
}

QStringList readSubfolders(const QString& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    QStringList names;
    for (fs::directory_iterator entry(nativePath(folder), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;  // an entry that vanished or cannot be examined is no folder
        if (!entry->is_directory(ignored)) continue;
        const QString name = nameOf(entry->path());
        if (name.startsWith(QLatin1Char('.'))) continue;
        names.append(name);
    }
    if (error) raiseIoError(errorNumberOf(error));
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

QString normalizedFolder(const QString& path) {
    return QDir::cleanPath(QDir(QDir::fromNativeSeparators(path)).absolutePath());
}

QString childPath(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

struct Level {
    QString name;
    QString path;
};

// The root and every folder down to this one: "/home/ann" gives "/", "home", "ann"; a
// drive's folder "C:/web" gives "C:/", "web".
QList<Level> levelsOf(const QString& folder) {
    QString root;
    QString rest;
    if (folder.startsWith(QLatin1Char('/'))) {
        root = QStringLiteral("/");
        rest = folder.mid(1);
    } else {
        const qsizetype slash = folder.indexOf(QLatin1Char('/'));
        root = slash < 0 ? folder + QLatin1Char('/') : folder.left(slash + 1);
        rest = slash < 0 ? QString() : folder.mid(slash + 1);
    }
    QList<Level> levels{{root, root}};
    QString path = root;
    for (const QString& part : rest.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path = childPath(path, part);
        levels.append({part, path});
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
    folder_ = startFolder();
    listPending_ = true;
}

QString DirectoryListBox::startFolder() {
    return normalizedFolder(QDir::currentPath());
}

void DirectoryListBox::showEvent(QShowEvent* event) {
    if (listPending_) {
        const QString folder = folder_;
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

void DirectoryListBox::openFolder(const QString& path) {
    const QString folder = normalizedFolder(path);
    const QStringList subfolders = readSubfolders(folder);  // raises before the list changes
    showFolder(folder, subfolders);
    emit folderChanged(folder_);
}

void DirectoryListBox::showFolder(const QString& folder, const QStringList& subfolders) {
    clear();
    const QList<Level> levels = levelsOf(folder);
    auto add = [this](const QIcon& icon, const QString& text, const QString& path, int level) {
        auto* item = new QListWidgetItem(icon, text);
        item->setData(PathRole, path);
        item->setData(LevelRole, level);
        addItem(item);
        return item;
    };
    QListWidgetItem* open = nullptr;
    for (qsizetype level = 0; level < levels.size(); ++level) {
        open =
            add(openIcon_, levels.at(level).name, levels.at(level).path, static_cast<int>(level));
    }
    const int below = static_cast<int>(levels.size());
    for (const QString& name : subfolders) add(closedIcon_, name, childPath(folder, name), below);
    folder_ = folder;
    listPending_ = false;
    // Making it current also scrolls it into view, when the list is first shown if need be.
    setCurrentItem(open);
}

void DirectoryListBox::openItem(QListWidgetItem* item) {
    if (item == nullptr) return;
    const QString path = item->data(PathRole).toString();  // the item goes with the old list
    openFolder(path);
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
