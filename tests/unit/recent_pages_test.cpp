// SPDX-License-Identifier: MIT
// The recent pages of the File menu: the last four opened or written, most recent first,
// each once, and their captions and tips.
#include "page/recent_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendrix {
namespace {

using Pages = std::vector<std::string>;

TEST(RecentPages, KeepsTheLastFourMostRecentFirstEachOnce) {
    RecentPages recent;
    EXPECT_TRUE(recent.add("/site/a.htm"));
    EXPECT_TRUE(recent.add("/site/b.htm"));
    EXPECT_TRUE(recent.add("/site/c.htm"));
    EXPECT_EQ(recent.pages(), (Pages{"/site/c.htm", "/site/b.htm", "/site/a.htm"}));

    // Written again: it moves to the top and is not listed twice.
    EXPECT_TRUE(recent.add("/site/a.htm"));
    EXPECT_EQ(recent.pages(), (Pages{"/site/a.htm", "/site/c.htm", "/site/b.htm"}));
    // The top page written again changes nothing.
    EXPECT_FALSE(recent.add("/site/a.htm"));

    EXPECT_TRUE(recent.add("/site/d.htm"));
    EXPECT_TRUE(recent.add("/site/e.htm"));
    EXPECT_EQ(recent.pages(), (Pages{"/site/e.htm", "/site/d.htm", "/site/a.htm", "/site/c.htm"}));
    // The oldest one dropped off the end can come back on top.
    EXPECT_TRUE(recent.add("/site/b.htm"));
    EXPECT_EQ(recent.pages(), (Pages{"/site/b.htm", "/site/e.htm", "/site/d.htm", "/site/a.htm"}));
}

TEST(RecentPages, PathsAreComparedAsTheirBytes) {
    RecentPages recent;
    recent.add("/site/A.htm");
    recent.add("/site/a.htm");
    recent.add("/other/a.htm");
    recent.add(std::string("/site/\xFF.htm"));
    EXPECT_EQ(recent.pages(),
              (Pages{"/site/\xFF.htm", "/other/a.htm", "/site/a.htm", "/site/A.htm"}));
    EXPECT_FALSE(recent.add(""));
}

TEST(RecentPages, APageThatIsGoneIsDropped) {
    RecentPages recent(Pages{"/a.htm", "/b.htm", "/c.htm"});
    EXPECT_TRUE(recent.remove("/b.htm"));
    EXPECT_FALSE(recent.remove("/b.htm"));
    EXPECT_EQ(recent.pages(), (Pages{"/a.htm", "/c.htm"}));
}

TEST(RecentPages, ARememberedListIsCleanedAsItIsTakenIn) {
    // Written by hand or by another version: blanks and repeats go, the first four stay.
    const RecentPages recent(
        Pages{"", "/a.htm", "/b.htm", "/a.htm", "", "/c.htm", "/d.htm", "/e.htm"});
    EXPECT_EQ(recent.pages(), (Pages{"/a.htm", "/b.htm", "/c.htm", "/d.htm"}));
}

TEST(RecentPages, CaptionsNumberTheEntriesAndShowAnAmpersandAsItself) {
    struct Case {
        std::size_t index;
        const char* path;
        const char* caption;
        const char* folder;
    };
    const Case cases[] = {
        {0, "/home/ann/site/Sample .htm", "&1 Sample .htm", "/home/ann/site"},
        {3, "/home/ann/Tom & Jerry.htm", "&4 Tom && Jerry.htm", "/home/ann"},
        {1, "/top.htm", "&2 top.htm", "/"},
        {2, "bare.htm", "&3 bare.htm", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(recentPageCaption(c.index, c.path), c.caption);
        EXPECT_EQ(recentPageFolder(c.path), c.folder);
    }
}

}  // namespace
}  // namespace quendrix
