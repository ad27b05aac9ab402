// SPDX-License-Identifier: MIT
// Reset All, driven through the fake controls: it asks first; Yes puts every slide and most
// settings to their reset values and shows slide 1, the page title and fonts kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "edit/editor.h"
#include "editor_fixture.h"
#include "project/colors.h"

namespace quendrix {
namespace {

constexpr const char* ResetSlide =
    R"(BkImage "" Effect "1" Frames "1" FrameDelay "0" Color "1" Params "1" "1" "1" "1" "1")";
constexpr const char* Question =
    R"(ask "Information" "Are you sure you want to reset all values?")";

// A project with something in every corner, shown on slide 2 of 3.
class ResetAll : public ::testing::Test {
protected:
    ResetAll() {
        v.enter(Field::AppletWidth, "50");
        v.enter(Field::AppletHeight, "60");
        v.enter(Field::SlideRate, "700");
        v.enter(Field::LinkTarget, "next.htm");
        v.enter(Field::PageTitle, "My page");
        s.chooseAlignment(1);
        v.click(Field::NoText);
        v.enter(Field::MessageText, "hello");
        v.enter(Field::ScrollSpeed, "5");
        v.enter(Field::SlideCount, "3");
        editor.nextSlide();
        s.chooseEffect(5);
        v.enter(Field::Param1, "4");
        v.enter(Field::FrameDelay, "30");
        v.enter(Field::FrameCount, "6");
        v.enter(Field::BackgroundImage, "a.gif");
        project.currentSlide().BkImage = "a.gif";
        editor.chooseColour(*slideColorByNumber("12"));
        project.Settings.FontSize = "36";
        project.Settings.FontColor = "Black";
        project.Settings.FontStyle = "1";
        editor.collect();
        v.enter(Field::Param1, "77");  // typed since the collect
        v.calls.clear();
    }

    fixtures::EditorSession s;
    fixtures::FakeEditorView& v = s.view;
    Project& project = s.project;
    Editor& editor = s.editor;
};

TEST_F(ResetAll, AnsweredNoOrLeftUnansweredChangesNothing) {
    const std::string settings = fixtures::settingsLine(project.Settings);
    std::vector<std::string> slides;
    for (int number = 1; number <= SlideTableSize; ++number) slides.push_back(s.slide(number));

    v.answers = {false};
    editor.resetAll();
    editor.resetAll();  // the queue is empty: No
    EXPECT_EQ(v.writes(), (std::vector<std::string>{Question + std::string(" -> no"),
                                                    Question + std::string(" -> no")}));
    EXPECT_EQ(fixtures::settingsLine(project.Settings), settings);
    for (int number = 1; number <= SlideTableSize; ++number)
        EXPECT_EQ(s.slide(number), slides[static_cast<std::size_t>(number - 1)]) << number;
    EXPECT_EQ(project.CurrentSlide, 2);
    EXPECT_EQ(v.at(Field::Param1).text, "77");
}

TEST_F(ResetAll, YesResetsEverySlideAndTheSettingsButTheTitleAndTheFont) {
    v.answers = {true};
    editor.resetAll();
    EXPECT_EQ(v.callsOf("ask"), std::vector<std::string>{Question + std::string(" -> yes")});
    EXPECT_TRUE(v.callsOf("message").empty());

    // The shown slide's typed parameter does not go back into it.
    for (int number = 1; number <= SlideTableSize; ++number)
        EXPECT_EQ(s.slide(number), ResetSlide) << number;
    EXPECT_EQ(project.CurrentSlide, 1);
    const TAppletSettings& settings = project.Settings;
    EXPECT_EQ(settings.Width, "1");
    EXPECT_EQ(settings.Height, "1");
    EXPECT_EQ(settings.SlideCount, "1");
    EXPECT_EQ(settings.SlideRate, "1");
    EXPECT_EQ(settings.Link, "");
    EXPECT_EQ(settings.Alignment, "");
    EXPECT_EQ(settings.Message, "");
    EXPECT_EQ(settings.ScrollSpeed, "0");
    // The title field is reset, the stored title waits for the next collect.
    EXPECT_EQ(settings.PageTitle, "My page");
    EXPECT_EQ(settings.FontSize, "36");
    EXPECT_EQ(settings.FontColor, "Black");
    EXPECT_EQ(settings.FontStyle, "1");
}

TEST_F(ResetAll, YesShowsSlide1WithTheResetValues) {
    v.answers = {true};
    editor.resetAll();
    EXPECT_EQ(v.at(Field::AppletWidth).text, "1");
    EXPECT_EQ(v.at(Field::AppletHeight).text, "1");
    EXPECT_EQ(v.at(Field::SlideCount).text, "1");
    EXPECT_EQ(v.at(Field::SlideRate).text, "1");
    EXPECT_EQ(v.at(Field::LinkTarget).text, "");
    EXPECT_EQ(v.at(Field::PageTitle).text, "Quendrix");
    EXPECT_EQ(v.at(Field::Alignment).index, -1);
    EXPECT_TRUE(v.at(Field::NoText).checked);
    EXPECT_EQ(v.at(Field::ScrollSpeed).text, "0");
    EXPECT_EQ(v.at(Field::MessageText).text, "");
    EXPECT_EQ(v.at(Field::SlideNumber).caption, "1");
    EXPECT_EQ(v.at(Field::Effect).index, 1);
    EXPECT_EQ(v.at(Field::FrameDelay).text, "0");
    EXPECT_EQ(v.at(Field::FrameCount).text, "1");
    EXPECT_EQ(v.at(Field::BackgroundImage).text, "");
    EXPECT_EQ(v.at(Field::ColourName).text, "Black");
    EXPECT_EQ(v.at(Field::ParamCaption1).caption, "Crunch Factor");
    EXPECT_EQ(v.at(Field::Param1).text, "1");
    EXPECT_TRUE(v.at(Field::Param1).enabled);
    EXPECT_EQ(v.at(Field::ParamCaption2).caption, "X movement");
    EXPECT_FALSE(v.at(Field::ParamCaption2).shown);
    EXPECT_EQ(v.at(Field::Param2).text, "");
    EXPECT_FALSE(v.at(Field::Param2).enabled);

    // The page written next takes the reset title; the collect also takes the texts that
    // the disabled fields kept from slide 2, as it always does.
    editor.collect();
    EXPECT_EQ(project.Settings.PageTitle, "Quendrix");
    EXPECT_EQ(s.slide(1), R"(BkImage "" Effect "1" Frames "1" FrameDelay "0" Color "1" )"
                          R"(Params "1" "" "" "1" "1")");
}

// On slide 1 with the count field already "1" no count change runs; the slide is shown
// again all the same, with the reset values, not with what was typed.
TEST(ResetAllOnSlide1, ShowsTheResetValuesWithoutACountChange) {
    fixtures::EditorSession s;
    s.view.enter(Field::Param1, "77");
    s.view.enter(Field::FrameCount, "9");
    s.view.answers = {true};
    s.view.calls.clear();
    s.editor.resetAll();
    EXPECT_EQ(s.view.callsOf("setCaption display_num").size(), 1U);
    EXPECT_EQ(s.view.at(Field::Param1).text, "1");
    EXPECT_EQ(s.view.at(Field::FrameCount).text, "1");
    EXPECT_EQ(s.view.at(Field::Effect).index, 1);
    EXPECT_EQ(s.slide(1), ResetSlide);
}

// A failed re-show left the count field at "1" on slide 3: setting "1" again runs no count
// change, and Reset All still ends on slide 1.
TEST(ResetAllOnSlide1, EndsThereWhenTheCountFieldAlreadyReadsOne) {
    fixtures::EditorSession s;
    s.view.enter(Field::SlideCount, "3");
    s.editor.nextSlide();
    s.editor.nextSlide();
    s.view.enter(Field::SlideCount, "");
    EXPECT_ANY_THROW(s.editor.previousSlide());
    EXPECT_ANY_THROW(s.view.enter(Field::SlideCount, "1"));
    ASSERT_EQ(s.project.CurrentSlide, 3);

    s.view.answers = {true};
    s.editor.resetAll();
    EXPECT_EQ(s.project.CurrentSlide, 1);
    EXPECT_EQ(s.view.at(Field::SlideNumber).caption, "1");
    EXPECT_EQ(s.view.at(Field::Effect).index, 1);
}

}  // namespace
}  // namespace quendrix
