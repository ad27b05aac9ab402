// SPDX-License-Identifier: MIT
// What counts as a change that no page has received: every value a page written now
// would hold, and nothing else.
#include "page/unsaved_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quendrix {
namespace {

// Checks which edits make UnsavedChanges report something pending. A test builds a project here,
// hands its pageContent to received() as the baseline, then asks pending() about content built
// afresh from the project, an alignment and a player flag. received() has to come first, since
// pending() is judged against it. The slide count of "3" makes SlideTable[3] the last slide that
// matters and SlideTable[4] the first that does not.
Project startProject() {
    Project project;
    initialiseProject(project);
    project.Settings.SlideCount = "3";
    return project;
}

TEST(UnsavedChanges, NothingIsPendingUntilAValueOfThePageChanges) {
    Project project = startProject();
    UnsavedChanges changes;
    changes.received(pageContent(project, -1, false));
    EXPECT_FALSE(changes.pending(pageContent(project, -1, false)));

    struct Change {
        const char* what;
        std::function<void(Project&, int&, bool&)> apply;
    };
    const Change pageChanges[] = {
        {"a setting", [](Project& p, int&, bool&) { p.Settings.Width = "320"; }},
        {"the title", [](Project& p, int&, bool&) { p.Settings.PageTitle = "Holiday"; }},
        {"the font colour", [](Project& p, int&, bool&) { p.Settings.FontColor = "Red"; }},
        {"the slide count", [](Project& p, int&, bool&) { p.Settings.SlideCount = "2"; }},
        {"the alignment chosen", [](Project&, int& a, bool&) { a = 2; }},
        {"the player line", [](Project&, int&, bool& player) { player = true; }},
        {"the last slide's image",
         [](Project& p, int&, bool&) { p.SlideTable[3].BkImage = "x.jpg"; }},
        {"a slide's parameter", [](Project& p, int&, bool&) { p.SlideTable[1].Params[4] = "9"; }},
    };
    for (const Change& change : pageChanges) {
        SCOPED_TRACE(change.what);
        // Each row starts again from the unedited project and the baseline's -1 and false, so a
        // row passes only through its own change.
        Project changed = project;
        int alignment = -1;
        bool player = false;
        change.apply(changed, alignment, player);
        EXPECT_TRUE(changes.pending(pageContent(changed, alignment, player)));
    }
}

TEST(UnsavedChanges, WhatNoPageCanHoldIsNoChange) {
    Project project = startProject();
    UnsavedChanges changes;
    changes.received(pageContent(project, -1, false));

    Project moved = project;
    moved.CurrentSlide = 2;
    // A slide past the count is not written; it is no page's to lose.
    moved.SlideTable[4].BkImage = "beyond.jpg";
    // One check covers both edits: either of them leaking into the content would make this true.
    EXPECT_FALSE(changes.pending(pageContent(moved, -1, false)));
}

TEST(UnsavedChanges, AValueChangedBackIsNoChangeAndAPageWrittenTakesTheChanges) {
    Project project = startProject();
    UnsavedChanges changes;
    changes.received(pageContent(project, -1, false));

    project.Settings.Height = "200";
    EXPECT_TRUE(changes.pending(pageContent(project, -1, false)));
    // "1" has to be the height initialiseProject leaves. received() is not called in between, so
    // this shows that values are compared, not that an edit took place.
    project.Settings.Height = "1";
    EXPECT_FALSE(changes.pending(pageContent(project, -1, false)));

    project.SlideTable[2].Effect = "5";
    // The new baseline takes in the effect "5", alignment 0 and the player line together; dropping
    // the player line alone is then pending again.
    changes.received(pageContent(project, 0, true));
    EXPECT_FALSE(changes.pending(pageContent(project, 0, true)));
    EXPECT_TRUE(changes.pending(pageContent(project, 0, false)));
}

TEST(UnsavedChanges, ACountThatIsNoNumberComparesEverySlide) {
    Project project = startProject();
    project.Settings.SlideCount = "lots";
    UnsavedChanges changes;
    changes.received(pageContent(project, -1, false));
    EXPECT_EQ(pageContent(project, -1, false).slides.size(), std::size_t{SlideTableSize});
    // With a count of "3" this slide would be ignored; with "lots" it is compared.
    project.SlideTable[255].Color = "7";
    EXPECT_TRUE(changes.pending(pageContent(project, -1, false)));
}

}  // namespace
}  // namespace quendrix
