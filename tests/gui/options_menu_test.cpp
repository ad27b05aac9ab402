// SPDX-License-Identifier: MIT
// The Options menu: between File and Help, with the player item unchecked at start, and
// named for assistive tools like the other menus.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"
#include "widgets/accessible_names.h"

namespace quendrix {
namespace {

using testing_support::SilentBoxes;

TEST(OptionsMenu, StandsBetweenFileAndHelpWithThePlayerItemUnchecked) {
    SilentBoxes boxes;
    std::unique_ptr<Application> application = testing_support::buildWindows(boxes);
    MainWindow& w = application->mainWindow();

    QStringList titles;
    for (QAction* action : control<QMenuBar>(w, "MainMenu1")->actions()) titles << action->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Options", "&Help"}));

    ASSERT_NE(control<QMenu>(w, "Options1"), nullptr);
    EXPECT_EQ(control<QMenu>(w, "Options1")->objectName(), "Options1");
    EXPECT_EQ(control<QMenu>(w, "Options1")->accessibleName(), "Options");
    ASSERT_EQ(control<QMenu>(w, "Options1")->actions().size(), 1);
    QAction* player = control<QMenu>(w, "Options1")->actions().front();
    EXPECT_EQ(player, control<QAction>(w, "Player1"));
    EXPECT_EQ(player->objectName(), "Player1");
    EXPECT_EQ(player->text(), "Play in today's &browsers");
    EXPECT_TRUE(player->isCheckable());
    EXPECT_FALSE(player->isChecked());
    EXPECT_TRUE(player->shortcut().isEmpty());

    // The item is a switch: each trigger turns it over.
    player->trigger();
    EXPECT_TRUE(player->isChecked());
    player->trigger();
    EXPECT_FALSE(player->isChecked());
}

}  // namespace
}  // namespace quendrix
