// SPDX-License-Identifier: MIT
// The whole program goes down with the main window and comes back with it: the windows
// that were shown are minimised with it and shown normally again when it is restored;
// a hidden window stays hidden.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <memory>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/about_window.h"
#include "links/connection_window.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"

namespace quendrix {
namespace {

using testing_support::SilentBoxes;

TEST(MinimizeAll, ShownWindowsGoDownAndComeBackWithTheMainWindow) {
    SilentBoxes boxes;
    std::unique_ptr<Application> application = testing_support::buildWindows(boxes);
    application->mainWindow().show();
    // The start-up step shows the directory dialog; it is taken now, not at a moment of
    // the start-up timer's choosing.
    tick(control<QTimer>(application->mainWindow(), "Timer1"));
    application->fontWindow().show();
    application->aboutWindow().show();
    QTest::qWait(20);

    for (int round = 0; round < 2; ++round) {
        application->minimize();
        QTest::qWait(20);
        EXPECT_TRUE(application->mainWindow().isMinimized()) << round;
        EXPECT_TRUE(application->fontWindow().isMinimized()) << round;
        EXPECT_TRUE(application->aboutWindow().isMinimized()) << round;
        EXPECT_TRUE(application->directoryWindow().isMinimized()) << round;
        EXPECT_FALSE(application->connectionWindow().isVisible()) << round;

        application->mainWindow().showNormal();
        QTest::qWait(20);
        EXPECT_FALSE(application->mainWindow().isMinimized()) << round;
        for (QWidget* window : {static_cast<QWidget*>(&application->fontWindow()),
                                static_cast<QWidget*>(&application->aboutWindow()),
                                static_cast<QWidget*>(&application->directoryWindow())}) {
            EXPECT_TRUE(window->isVisible()) << window->objectName().toStdString();
            EXPECT_FALSE(window->isMinimized()) << window->objectName().toStdString();
        }
        EXPECT_FALSE(application->connectionWindow().isVisible()) << round;
        EXPECT_FALSE(application->makeDirectoryWindow().isVisible()) << round;
    }
    application.reset();
}

TEST(MinimizeAll, AWindowClosedWhileDownIsNotShownAgain) {
    SilentBoxes boxes;
    std::unique_ptr<Application> application = testing_support::buildWindows(boxes);
    application->mainWindow().show();
    control<QTimer>(application->mainWindow(), "Timer1")->stop();
    application->fontWindow().show();
    application->minimize();
    application->fontWindow().hide();
    application->mainWindow().showNormal();
    QTest::qWait(20);
    EXPECT_FALSE(application->fontWindow().isVisible());
    application.reset();
}

}  // namespace
}  // namespace quendrix
