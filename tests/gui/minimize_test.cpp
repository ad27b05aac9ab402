// The whole program goes down with the main window and comes back with it: the windows
// that were shown are minimised with it and shown normally again when it is restored;
// a hidden window stays hidden.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <memory>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/link_windows.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"

namespace quendrix {
namespace {

using testing_support::SilentBoxes;

TEST(MinimizeAll, ShownWindowsGoDownAndComeBackWithTheMainWindow) {
    SilentBoxes boxes;
    std::unique_ptr<Application> application = testing_support::buildWindows(boxes);
    application->main_window->show();
    // The start-up step shows the directory dialog; it is taken now, not at a moment of
    // the start-up timer's choosing.
    application->main_window->Timer1Timer();
    application->font_window->show();
    application->AboutWindow->show();
    QTest::qWait(20);

    for (int round = 0; round < 2; ++round) {
        application->minimize();
        QTest::qWait(20);
        EXPECT_TRUE(application->main_window->isMinimized()) << round;
        EXPECT_TRUE(application->font_window->isMinimized()) << round;
        EXPECT_TRUE(application->AboutWindow->isMinimized()) << round;
        EXPECT_TRUE(application->DirectoryWindow->isMinimized()) << round;
        EXPECT_FALSE(application->connection_window->isVisible()) << round;

        application->main_window->showNormal();
        QTest::qWait(20);
        EXPECT_FALSE(application->main_window->isMinimized()) << round;
        for (QWidget* window : {static_cast<QWidget*>(application->font_window),
                                static_cast<QWidget*>(application->AboutWindow),
                                static_cast<QWidget*>(application->DirectoryWindow)}) {
            EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
            EXPECT_FALSE(window->isMinimized()) << window->objectName().toStdString();
        }
        EXPECT_FALSE(application->connection_window->isVisible()) << round;
        EXPECT_FALSE(application->makeDirectoryWindow->isVisible()) << round;
    }
    application.reset();
}

TEST(MinimizeAll, AWindowClosedWhileDownIsNotShownAgain) {
    SilentBoxes boxes;
    std::unique_ptr<Application> application = testing_support::buildWindows(boxes);
    application->main_window->show();
    application->main_window->Timer1->stop();
    application->font_window->show();
    application->minimize();
    application->font_window->hide();
    application->main_window->showNormal();
    QTest::qWait(20);
    EXPECT_FALSE(application->font_window->isVisible());
    application.reset();
}

}  // namespace
}  // namespace quendrix
