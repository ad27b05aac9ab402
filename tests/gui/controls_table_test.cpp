// SPDX-License-Identifier: MIT
// The contributor's table of controls (docs/controls.md) against the six windows as they
// are built: every named control of a window has its row in that window's section, and a
// row's caption is the caption the control shows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/about_window.h"
#include "links/connection_window.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"
#include "widgets/explorer_button.h"

namespace quendrix {
namespace {

using testing_support::SilentBoxes;

struct Row {
    QStringList names;  // the backquoted names of the first column
    QString caption;
    QStringList members;  // the window class's members that hold them (third column)
};

// The table's sections, "## WINDOW — "TITLE"", with their rows.
struct Section {
    QString title;
    std::vector<Row> rows;
    QString text;
};

QMap<QString, Section> readTable() {
    QFile file(QStringLiteral(QUENDRIX_SOURCE_DIR "/docs/controls.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << "no docs/controls.md";
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QMap<QString, Section> sections;
    Section* current = nullptr;
    static const QRegularExpression heading(QStringLiteral("^## (\\w+) — \"(.*)\"$"));
    static const QRegularExpression quoted(QStringLiteral("`([A-Za-z_0-9]+)`"));
    for (const QString& line : lines) {
        if (const auto match = heading.match(line); match.hasMatch()) {
            current = &sections[match.captured(1)];
            current->title = match.captured(2);
            continue;
        }
        if (!current || !line.startsWith(QLatin1String("| `"))) {
            if (current) current->text += line + '\n';
            continue;
        }
        current->text += line + '\n';
        // The cells between the row's outer bars; an empty cell is written "| |".
        QStringList cells = line.trimmed().mid(1).chopped(1).split(QLatin1Char('|'));
        for (QString& cell : cells) cell = cell.trimmed();
        Row row;
        for (auto it = quoted.globalMatch(cells.value(0)); it.hasNext();)
            row.names << it.next().captured(1);
        // A table of controls has the caption in its second column, the members in its third.
        if (cells.size() >= 3) row.caption = cells.value(1).trimmed();
        static const QRegularExpression member(QStringLiteral("`([A-Za-z_0-9]+)(\\[[^]]*\\])?`"));
        if (cells.size() >= 4)
            for (auto it = member.globalMatch(cells.value(2)); it.hasNext();)
                row.members << it.next().captured(1);
        current->rows.push_back(row);
    }
    return sections;
}

// The names a contributor meets: widgets of the window (not the toolkit's own parts), its
// actions and its timers.
QStringList namedControls(QWidget* window) {
    QStringList names;
    for (QObject* object : window->findChildren<QObject*>()) {
        const QString name = object->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget->window() != window) continue;
        // The tab bar's scroll arrows are named by the toolkit.
        if (widget && qobject_cast<QTabBar*>(widget->parentWidget())) continue;
        if (!widget && !qobject_cast<QAction*>(object) && !qobject_cast<QTimer*>(object)) continue;
        names << name;
    }
    names.removeDuplicates();
    return names;
}

// What the control shows as its caption, if it shows one.
std::optional<QString> captionOf(QWidget* window, const QString& name) {
    QObject* object = window->findChild<QObject*>(name);
    QString caption;
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        caption = button->text();
    else if (auto* label = qobject_cast<QLabel*>(object))
        caption = label->text();
    else if (auto* group = qobject_cast<QGroupBox*>(object))
        caption = group->title();
    else if (auto* action = qobject_cast<QAction*>(object))
        caption = action->text();
    else if (auto* menu = qobject_cast<QMenu*>(object))
        caption = menu->title();
    else if (auto* page = qobject_cast<QWidget*>(object); page && page->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        if (!tabs || tabs->indexOf(page) < 0) return std::nullopt;
        caption = tabs->tabText(tabs->indexOf(page));
    } else {
        return std::nullopt;
    }
    return caption.remove('&').trimmed();
}

class ControlsTable : public ::testing::Test {
protected:
    void SetUp() override {
        application = testing_support::buildWindows(boxes);
        testing_support::buildHiddenControls(*application);
    }

    std::vector<QWidget*> windows() const {
        const Application& a = *application;
        return {&a.mainWindow(), &a.aboutWindow(),     &a.connectionWindow(),
                &a.fontWindow(), &a.directoryWindow(), &a.makeDirectoryWindow()};
    }

    SilentBoxes boxes;
    std::unique_ptr<Application> application;
    QMap<QString, Section> table = readTable();
};

TEST_F(ControlsTable, HasASectionForEveryWindowUnderItsTitle) {
    for (QWidget* window : windows()) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(table.contains(window->objectName()));
        EXPECT_EQ(table[window->objectName()].title, window->windowTitle());
    }
}

TEST_F(ControlsTable, NamesEveryControlOfEachWindowInItsSection) {
    int named = 0;
    for (QWidget* window : windows()) {
        const Section& section = table.value(window->objectName());
        for (const QString& name : namedControls(window)) {
            // The main window's inner parts: its client area and the status bar's panels,
            // which the status bar's row describes.
            if (name == QLatin1String("main_window_client") || name.startsWith("StatusBar1_panel"))
                continue;
            SCOPED_TRACE((window->objectName() + '.' + name).toStdString());
            // A picture button's frame is described once for all, by its button's row.
            const QString described =
                name.endsWith(QLatin1String("_bevel")) ? name.chopped(6) : name;
            EXPECT_TRUE(section.text.contains('`' + described + '`'));
            ++named;
        }
    }
    EXPECT_GT(named, 100);  // the six windows hold well over a hundred named controls
}

TEST_F(ControlsTable, GivesEachControlTheCaptionItShows) {
    int compared = 0;
    for (QWidget* window : windows()) {
        for (const Row& row : table.value(window->objectName()).rows) {
            // The row's caption belongs to its first name; "(…)" marks a caption that changes.
            if (row.names.isEmpty() || row.caption.isEmpty() || row.caption.startsWith('('))
                continue;
            const QString name = row.names.first();
            if (!window->findChild<QObject*>(name)) continue;  // a control of another branch
            const auto shown = captionOf(window, name);
            if (!shown) continue;
            SCOPED_TRACE((window->objectName() + '.' + name).toStdString());
            EXPECT_EQ(row.caption.toStdString(), shown->toStdString());
            ++compared;
        }
    }
    EXPECT_GT(compared, 50);
}

// The header that declares the window's class.
QString classHeader(const QString& window) {
    static const QMap<QString, QString> headers = {
        {"main_window", "src/shell/main_window.h"},
        {"font_window", "src/editor/font_window.h"},
        {"DirectoryWindow", "src/files/directory_window.h"},
        {"makeDirectoryWindow", "src/files/make_directory_window.h"},
        {"AboutWindow", "src/links/about_window.h"},
        {"connection_window", "src/links/connection_window.h"},
    };
    QFile file(QStringLiteral(QUENDRIX_SOURCE_DIR "/") + headers.value(window));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << window.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST_F(ControlsTable, NamesForEachControlAMemberTheWindowClassDeclares) {
    int members = 0;
    for (QWidget* window : windows()) {
        const QString header = classHeader(window->objectName());
        for (const Row& row : table.value(window->objectName()).rows) {
            SCOPED_TRACE((window->objectName() + '.' + row.names.value(0)).toStdString());
            EXPECT_FALSE(row.members.isEmpty());
            for (const QString& member : row.members) {
                // A pointer or a table of pointers, declared as a data member.
                const QRegularExpression declared(QStringLiteral("[*>] %1( = nullptr|\\{\\})?;")
                                                      .arg(QRegularExpression::escape(member)));
                EXPECT_TRUE(header.contains(declared)) << member.toStdString();
                // Named by purpose: never the control's object name.
                EXPECT_FALSE(row.names.contains(member)) << member.toStdString();
                ++members;
            }
        }
    }
    EXPECT_GT(members, 100);
}

TEST_F(ControlsTable, SaysWhatTheMakeHtmlButtonIs) {
    // The question a newcomer asks first, answered by the table.
    const Section& main = table.value(QStringLiteral("main_window"));
    const auto row = std::find_if(main.rows.begin(), main.rows.end(), [](const Row& r) {
        return r.names.value(0) == QLatin1String("ExplorerButton6");
    });
    ASSERT_NE(row, main.rows.end());
    EXPECT_EQ(row->caption.toStdString(), "Make HTML");
    EXPECT_EQ(row->members, QStringList{"makePageButton"});
    EXPECT_EQ(
        control<ExplorerButton>(application->mainWindow(), "ExplorerButton6")->text().toStdString(),
        "Make HTML");
}

}  // namespace
}  // namespace quendrix
