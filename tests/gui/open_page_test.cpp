// SPDX-License-Identifier: MIT
// Open Page and the recent pages in the real main window: the File menu's items, the tip
// of a recent page, a page named on the command line opened by the start-up step, and
// what a start finds remembered.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <string>

#include "services/qt_settings.h"
#include "test_windows.h"

namespace quendrix {
namespace {

using testing_support::NoDialUpFactory;
using testing_support::RecordingBoxes;

// The windows built as at start-up, with settings in a file of the test's own.
class OpenPageWindows : public ::testing::Test {
protected:
    void build() {
        static NoDialUpFactory dialUp;
        Services installed;
        installed.boxes = &boxes;
        installed.dialUp = &dialUp;
        installed.settings = &settings;
        installServices(installed);
        application = std::make_unique<Application>();
        application->createWindows();
    }
    MainWindow& main() const { return application->mainWindow(); }
    QAction* action(const char* name) const { return builtControl<QAction>(main(), name); }
    QString text(const char* name) const { return control<QLineEdit>(main(), name)->text(); }
    void startUpStep() const { tick(main().findChild<QTimer*>(QStringLiteral("Timer1"))); }
    // A page as Make HTML writes it, into `folder`, with the title "Show".
    std::string writePage(const QString& folder, const QString& width) {
        build();
        main().show();
        application->state().takeWorkingDir(QFile::encodeName(folder).toStdString());
        control<QLineEdit>(main(), "A_width_box")->setText(width);
        control<QLineEdit>(main(), "html_title")->setText(QStringLiteral("Show"));
        main().makePage();
        application.reset();
        return QFile::encodeName(folder + QStringLiteral("/Show.htm")).toStdString();
    }

    QTemporaryDir folder;
    QtSettingsStore settings{folder.filePath(QStringLiteral("settings/quendrix.conf"))};
    RecordingBoxes boxes;
    std::unique_ptr<Application> application;
};

TEST_F(OpenPageWindows, OpenPageIsTheFileMenusFirstItemWithCtrlO) {
    build();
    QMenu* file = builtControl<QMenu>(main(), "File1");
    ASSERT_NE(file, nullptr);
    ASSERT_FALSE(file->actions().isEmpty());
    EXPECT_EQ(file->actions().first(), action("Open1"));
    EXPECT_EQ(action("Open1")->text(), QStringLiteral("&Open Page..."));
    EXPECT_EQ(action("Open1")->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(action("Open1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
}

TEST_F(OpenPageWindows, RecentPagesShowTheirNameWithTheirFolderAsTip) {
    settings.saveRecentPages({"/home/ann/site/Tom & Jerry.htm", "/top.htm"});
    build();
    EXPECT_TRUE(action("Recent1")->isVisible());
    EXPECT_EQ(action("Recent1")->text(), QStringLiteral("&1 Tom && Jerry.htm"));
    EXPECT_EQ(action("Recent1")->toolTip(), QStringLiteral("/home/ann/site"));
    EXPECT_EQ(action("Recent2")->text(), QStringLiteral("&2 top.htm"));
    EXPECT_EQ(action("Recent2")->toolTip(), QStringLiteral("/"));
    EXPECT_FALSE(action("Recent3")->isVisible());
    EXPECT_TRUE(action("N3")->isVisible());
    EXPECT_TRUE(builtControl<QMenu>(main(), "File1")->toolTipsVisible());
}

TEST_F(OpenPageWindows, APageNamedAtStartIsOpenedByTheStartUpStep) {
    const QString site = folder.filePath(QStringLiteral("site"));
    ASSERT_TRUE(QDir().mkpath(site));
    const std::string page = writePage(site, QStringLiteral("321"));
    ASSERT_TRUE(QFile::exists(QFile::decodeName(QByteArray::fromStdString(page))));

    build();
    main().openPageAtStart(page);
    main().show();
    // Not before the start-up step: the window takes no input until then.
    EXPECT_EQ(text("A_width_box"), QStringLiteral("1"));
    startUpStep();
    EXPECT_EQ(text("A_width_box"), QStringLiteral("321"));
    EXPECT_EQ(application->state().workingDir, QFile::encodeName(site).toStdString());
    // The question for the first folder was answered by the page.
    EXPECT_FALSE(application->directoryWindow().isVisible());
    EXPECT_EQ(boxes.errors(), QStringList{});
    EXPECT_EQ(action("Recent1")->text(), QStringLiteral("&1 Show.htm"));
}

TEST_F(OpenPageWindows, APageRefusedAtStartLeavesTheFirstFolderToChoose) {
    const QString notes = folder.filePath(QStringLiteral("notes.htm"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html><body>no show here</body></html>\r\n");
    file.close();

    build();
    main().openPageAtStart(QFile::encodeName(notes).toStdString());
    main().show();
    startUpStep();
    ASSERT_EQ(boxes.errors().size(), 1);
    EXPECT_TRUE(boxes.errors().first().startsWith(
        QStringLiteral("Quendrix could not open the page \"notes.htm\": ")));
    EXPECT_TRUE(application->directoryWindow().isVisible());
    EXPECT_EQ(application->state().workingDir, "");
    EXPECT_EQ(text("A_width_box"), QStringLiteral("1"));
}

}  // namespace
}  // namespace quendrix
