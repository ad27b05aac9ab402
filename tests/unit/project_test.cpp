// SPDX-License-Identifier: MIT
#include "project/project.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "page_fixture.h"

namespace quendrix {
namespace {

using quendrix::fixtures::freshWindow;

// Runs over the whole table, 1 to 255, although the slide count is set to 1: slides beyond the
// count get their start values too.
TEST(InitialiseProject, GivesEverySlideItsStartValues) {
    Project project;
    initialiseProject(project);
    EXPECT_EQ(project.Settings.SlideCount, "1");
    EXPECT_EQ(project.CurrentSlide, 1);
    for (int number = 1; number <= 255; ++number) {
        const TSlide& slide = project.SlideTable[number];
        EXPECT_EQ(slide.Effect, "0") << number;
        EXPECT_EQ(slide.Frames, "1") << number;
        EXPECT_EQ(slide.Color, "1") << number;
        EXPECT_EQ(slide.BkImage, "") << number;
        EXPECT_EQ(slide.FrameDelay, "") << number;
        for (const std::string& param : slide.Params) EXPECT_EQ(param, "") << number;
    }
}

// Apart from the slide count, these values are the ones a new `Project` already has. The slide
// rate is empty here and becomes "1" only when the window is collected.
TEST(InitialiseProject, LeavesTheSettingsAtTheirStartValues) {
    Project project;
    initialiseProject(project);
    const TAppletSettings& s = project.Settings;
    EXPECT_EQ(s.Width, "1");
    EXPECT_EQ(s.Height, "1");
    EXPECT_EQ(s.SlideRate, "");
    EXPECT_EQ(s.Link, "");
    EXPECT_EQ(s.PageTitle, "");
    EXPECT_EQ(s.Alignment, "");
    EXPECT_EQ(s.Message, "");
    EXPECT_EQ(s.ScrollSpeed, "0");
    EXPECT_EQ(s.FontSize, "24");
    EXPECT_EQ(s.FontColor, "White");
    EXPECT_EQ(s.FontStyle, "0");
}

// Initialising is not a full reset: the width "300" and the picture "kept.gif" survive, while the
// count goes from "7" to "1" and the frames from "9" to "1". Code that wants an empty project has
// to begin with a new one.
TEST(InitialiseProject, SetsOnlyTheCountAndEachSlidesEffectFramesAndColour) {
    Project project;
    project.Settings.SlideCount = "7";
    project.Settings.Width = "300";
    project.SlideTable[200].BkImage = "kept.gif";
    project.SlideTable[200].Frames = "9";
    initialiseProject(project);
    EXPECT_EQ(project.Settings.SlideCount, "1");
    EXPECT_EQ(project.Settings.Width, "300");
    EXPECT_EQ(project.SlideTable[200].BkImage, "kept.gif");
    EXPECT_EQ(project.SlideTable[200].Frames, "1");
}

// Slide numbers are used as the index without subtracting one, so 0 is as far out of range as 256.
// The two ends are written and read back to show that they are separate slides.
TEST(SlideTable, NumbersItsSlidesOneTo255) {
    Project project;
    project.SlideTable[1].BkImage = "first";
    project.SlideTable[255].BkImage = "last";
    EXPECT_EQ(project.SlideTable[1].BkImage, "first");
    EXPECT_EQ(project.SlideTable[255].BkImage, "last");
    EXPECT_NE(&project.SlideTable[1], &project.SlideTable[255]);
    for (const int number : {0, 256, -1})
        EXPECT_THROW(project.SlideTable[number], std::out_of_range) << number;
}

// The window's texts replace the stored ones: the rate goes from empty to "1", and the title
// arrives with its trailing space kept.
TEST(CollectEditor, AfterAFreshStartGivesTheWindowsTexts) {
    Project project;
    initialiseProject(project);
    CollectEditor(project, freshWindow());
    const TAppletSettings& s = project.Settings;
    EXPECT_EQ(s.Width, "1");
    EXPECT_EQ(s.Height, "1");
    EXPECT_EQ(s.SlideCount, "1");
    EXPECT_EQ(s.SlideRate, "1");
    EXPECT_EQ(s.Link, "");
    EXPECT_EQ(s.PageTitle, "Sample ");
    EXPECT_EQ(s.Message, "");
    EXPECT_EQ(s.ScrollSpeed, "0");
    EXPECT_EQ(project.SlideTable[1].Effect, "0");
}

// The state of the check box, then the message and speed the project must hold after collecting.
struct NoTextCase {
    bool noTextChecked;
    const char* message;
    const char* scrollSpeed;
};

class CollectNoText : public ::testing::TestWithParam<NoTextCase> {};

TEST_P(CollectNoText, ReadsMessageAndSpeedOnlyWhileUnchecked) {
    Project project;
    initialiseProject(project);
    // The stored values differ from the window's, "" against "Hello there" and "-40" against "12",
    // so the result shows which side each came from.
    project.Settings.Message = "";
    project.Settings.ScrollSpeed = "-40";
    EditorFields fields = freshWindow();
    fields.No_Text_Check = GetParam().noTextChecked;
    fields.A_text = "Hello there";
    fields.scroll_speedBox = "12";
    CollectEditor(project, fields);
    EXPECT_EQ(project.Settings.Message, GetParam().message);
    EXPECT_EQ(project.Settings.ScrollSpeed, GetParam().scrollSpeed);
}

// Checked, the window's two texts are ignored and the stored ones stay. Unchecked, both are taken
// over.
INSTANTIATE_TEST_SUITE_P(States, CollectNoText,
                         ::testing::Values(NoTextCase{true, "", "-40"},
                                           NoTextCase{false, "Hello there", "12"}));

// Collecting neither trims nor parses nor limits: " 12 " keeps its spaces, and "abc" is stored as
// a slide count. Whoever reads a number from these settings must therefore expect text that is
// none.
TEST(CollectEditor, CopiesTextsExactlyWithoutChecks) {
    Project project;
    initialiseProject(project);
    EditorFields fields = freshWindow();
    fields.A_width_box = " 12 ";
    fields.A_height_box = "";
    fields.A_numSlides_box = "abc";
    fields.A_slideRate_box = "-5";
    fields.A_linkTo = "page \"two\".htm";
    fields.html_title = "";
    // Has to be unchecked here, or the message and speed set below would not be collected.
    fields.No_Text_Check = false;
    fields.A_text = "  spaced  ";
    fields.scroll_speedBox = "99999";
    CollectEditor(project, fields);
    const TAppletSettings& s = project.Settings;
    EXPECT_EQ(s.Width, " 12 ");
    EXPECT_EQ(s.Height, "");
    EXPECT_EQ(s.SlideCount, "abc");
    EXPECT_EQ(s.SlideRate, "-5");
    EXPECT_EQ(s.Link, "page \"two\".htm");
    EXPECT_EQ(s.PageTitle, "");
    EXPECT_EQ(s.Message, "  spaced  ");
    EXPECT_EQ(s.ScrollSpeed, "99999");
}

TEST(CollectEditor, FillsOnlyTheCurrentSlideWithEffectAndAllFiveParameters) {
    Project project;
    initialiseProject(project);
    project.CurrentSlide = 3;
    // A reference into the table, so the checks after collecting read the stored slide and not a
    // copy made before.
    TSlide& current = project.SlideTable[3];
    current.BkImage = "three.gif";
    current.Frames = "4";
    current.FrameDelay = "50";
    current.Color = "7";
    EditorFields fields = freshWindow();
    fields.S_effectType = 6;  // an effect without parameters: all five are stored anyway
    // The empty third text sits between filled ones to show that each parameter keeps its position
    // and gaps are not closed up.
    fields.S_param = {"p1", "p2", "", "p4", "p5"};
    CollectEditor(project, fields);

    EXPECT_EQ(current.Effect, "6");
    EXPECT_EQ(current.Params, (std::array<std::string, 5>{"p1", "p2", "", "p4", "p5"}));
    // These four belong to the slide but are not collected from the window, so the values set
    // above must still be there.
    EXPECT_EQ(current.BkImage, "three.gif");
    EXPECT_EQ(current.Frames, "4");
    EXPECT_EQ(current.FrameDelay, "50");
    EXPECT_EQ(current.Color, "7");
    // Slides 2 and 4 would show an index that is off by one, slide 1 a current slide number that
    // is ignored, and 255 is the end of the table.
    for (const int other : {1, 2, 4, 255}) {
        EXPECT_EQ(project.SlideTable[other].Effect, "0") << other;
        EXPECT_EQ(project.SlideTable[other].Params[0], "") << other;
    }
}

// The current slide stays 1, so each round overwrites the effect of the round before. The indexes
// cover zero, one digit and two digits.
TEST(CollectEditor, WritesTheEffectIndexInDecimal) {
    Project project;
    initialiseProject(project);
    for (const int index : {0, 9, 13, 18}) {
        EditorFields fields = freshWindow();
        fields.S_effectType = index;
        CollectEditor(project, fields);
        EXPECT_EQ(project.SlideTable[1].Effect, std::to_string(index));
    }
}

// None of the four values set here equals its start value ("", "24", "White" and "0"), so a
// collection that reset them would be noticed as well as one that overwrote them.
TEST(CollectEditor, LeavesTheValuesThatHandlersStore) {
    Project project;
    initialiseProject(project);
    project.Settings.Alignment = "center";
    project.Settings.FontSize = "36";
    project.Settings.FontColor = "Red";
    project.Settings.FontStyle = "2";
    CollectEditor(project, freshWindow());
    EXPECT_EQ(project.Settings.Alignment, "center");
    EXPECT_EQ(project.Settings.FontSize, "36");
    EXPECT_EQ(project.Settings.FontColor, "Red");
    EXPECT_EQ(project.Settings.FontStyle, "2");
}

}  // namespace
}  // namespace quendrix
