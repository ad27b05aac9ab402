// SPDX-License-Identifier: MIT
// Collecting, moving between slides, the slide-count change, the parameter panel, the
// alignment and the colour swatches, driven through the fake controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "edit/editor.h"
#include "editor_fixture.h"
#include "platform/errors.h"
#include "project/colors.h"

namespace quendrix {
namespace {

using fixtures::EditorSession;

// GoogleTest makes its fixtures on the heap: the project holds 255 slides.
class EditorTest : public ::testing::Test {
protected:
    EditorSession s;
    fixtures::FakeEditorView& v = s.view;
    Project& project = s.project;
    Editor& editor = s.editor;

    std::size_t count(const std::string& call) const {
        return static_cast<std::size_t>(std::count(v.calls.begin(), v.calls.end(), call));
    }
    // The position of a call among the writes, or the number of writes when it is missing.
    std::size_t writeAt(const std::string& call) const {
        const auto writes = v.writes();
        return static_cast<std::size_t>(std::find(writes.begin(), writes.end(), call) -
                                        writes.begin());
    }
};

constexpr const char* StartSlide =
    R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" Params "" "" "" "" "")";

// Collect.

TEST_F(EditorTest, CollectRightAfterStartTakesTheFieldsAsLaidOut) {
    editor.collect();
    const TAppletSettings& settings = project.Settings;
    EXPECT_EQ(settings.Width, "1");
    EXPECT_EQ(settings.Height, "1");
    EXPECT_EQ(settings.SlideCount, "1");
    EXPECT_EQ(settings.SlideRate, "1");
    EXPECT_EQ(settings.Link, "");
    EXPECT_EQ(settings.PageTitle, "Sample ");
    // "No text" starts checked: neither the message nor the speed is taken.
    EXPECT_EQ(settings.Message, "");
    EXPECT_EQ(settings.ScrollSpeed, "0");
    // The start panel filled the two fields of the first effect from the slide; the three
    // it leaves disabled still hold their laid-out text, and the collect takes it.
    EXPECT_EQ(s.slide(1), R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "" "" "1" "1" "1")");
    EXPECT_TRUE(v.callsOf("message").empty());
}

TEST_F(EditorTest, CollectCopiesTextsExactlyAndOnlyIntoTheCurrentSlide) {
    // Texts no rule has seen: the collect checks nothing.
    v.at(Field::AppletWidth).text = "abc";
    v.at(Field::AppletHeight).text = "";
    v.at(Field::SlideCount).text = " 3";
    v.at(Field::SlideRate).text = "12 ";
    v.at(Field::LinkTarget).text = "next.htm";
    v.at(Field::PageTitle).text = "My page";
    v.at(Field::NoText).checked = false;
    v.at(Field::MessageText).text = "hello";
    v.at(Field::ScrollSpeed).text = "5000";
    v.at(Field::Effect).index = 13;
    for (std::size_t i = 0; i < ParamCount; ++i) v.at(paramField(i)).text = "p" + std::to_string(i);
    project.CurrentSlide = 2;

    editor.collect();
    const TAppletSettings& settings = project.Settings;
    EXPECT_EQ(settings.Width, "abc");
    EXPECT_EQ(settings.Height, "");
    EXPECT_EQ(settings.SlideCount, " 3");
    EXPECT_EQ(settings.SlideRate, "12 ");
    EXPECT_EQ(settings.Link, "next.htm");
    EXPECT_EQ(settings.PageTitle, "My page");
    EXPECT_EQ(settings.Message, "hello");
    EXPECT_EQ(settings.ScrollSpeed, "5000");
    EXPECT_EQ(s.slide(2), R"(BkImage "" Effect "13" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "p0" "p1" "p2" "p3" "p4")");
    EXPECT_EQ(s.slide(1), StartSlide);
    EXPECT_EQ(s.slide(3), StartSlide);
    EXPECT_TRUE(v.writes().empty());
}

// Navigation.

TEST_F(EditorTest, PreviousOnTheFirstAndNextOnTheLastCollectAndStay) {
    v.enter(Field::AppletWidth, "50");
    v.enter(Field::Param1, "7");
    v.calls.clear();
    editor.previousSlide();
    EXPECT_EQ(project.CurrentSlide, 1);
    EXPECT_EQ(project.Settings.Width, "50");
    EXPECT_EQ(s.slide(1), R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "7" "" "1" "1" "1")");
    v.enter(Field::Param2, "8");
    editor.nextSlide();
    EXPECT_EQ(project.CurrentSlide, 1);
    EXPECT_EQ(s.slide(1), R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "7" "8" "1" "1" "1")");
    // Nothing was shown again.
    EXPECT_EQ(v.writes(), std::vector<std::string>{R"(enter S_param2 "8")"});
}

TEST_F(EditorTest, NextIsBoundedByTheCountItCollectsFirst) {
    v.enter(Field::SlideCount, "3");
    EXPECT_EQ(project.Settings.SlideCount, "1");
    editor.nextSlide();
    EXPECT_EQ(project.Settings.SlideCount, "3");
    EXPECT_EQ(project.CurrentSlide, 2);
    EXPECT_EQ(v.at(Field::SlideNumber).caption, "2");
    editor.nextSlide();
    editor.nextSlide();
    EXPECT_EQ(project.CurrentSlide, 3);
    EXPECT_EQ(v.at(Field::SlideNumber).caption, "3");
    editor.previousSlide();
    editor.previousSlide();
    editor.previousSlide();
    EXPECT_EQ(project.CurrentSlide, 1);
    EXPECT_EQ(v.at(Field::SlideNumber).caption, "1");
}

TEST_F(EditorTest, ShowingASlideFillsTheFieldsFromTheTableInOrder) {
    project.SlideTable[2] = TSlide{"b.gif", "5", "4", "30", "12", {"7", "8", "9", "10", "11"}};
    v.at(Field::Param4).text = "kept";
    v.enter(Field::SlideCount, "2");
    v.calls.clear();
    editor.nextSlide();

    EXPECT_EQ(v.at(Field::Effect).index, 5);
    EXPECT_EQ(v.at(Field::FrameDelay).text, "30");
    EXPECT_EQ(v.at(Field::FrameCount).text, "4");
    EXPECT_EQ(v.at(Field::BackgroundImage).text, "b.gif");
    EXPECT_EQ(v.at(Field::ColourName).text, "Red");
    EXPECT_EQ(v.at(Field::Param1).text, "7");
    EXPECT_EQ(v.at(Field::Param3).text, "9");
    EXPECT_EQ(v.at(Field::Param4).text, "kept");
    EXPECT_FALSE(v.at(Field::Param4).enabled);
    EXPECT_EQ(v.at(Field::SlideNumber).caption, "2");
    // The frame rules stored what they showed back into the slide, which is unchanged.
    EXPECT_EQ(s.slide(2), R"(BkImage "b.gif" Effect "5" Frames "4" FrameDelay "30" )"
                          R"(Color "12" Params "7" "8" "9" "10" "11")");

    // The effect first, then the frame fields, the image, the colour, the panel, and the
    // number last.
    const std::vector<std::size_t> order = {
        writeAt("setIndex S_effectType 5"),      writeAt(R"(setText S_frameRate "30")"),
        writeAt(R"(setText S_numFrames "4")"),   writeAt(R"(setText S_bkImage "b.gif")"),
        writeAt(R"(setText color_label "Red")"), writeAt(R"(setText S_param1 "7")"),
        writeAt(R"(setCaption display_num "2")")};
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_EQ(order.back(), v.writes().size() - 1);
}

// The slide is current before its fields are set: their rules store into it, not into the
// slide that was shown.
TEST_F(EditorTest, ShowingASlideChecksItsStoredFrameValuesIntoThatSlide) {
    project.SlideTable[2].Frames = "99999";
    project.SlideTable[2].FrameDelay = " ";
    project.SlideTable[2].Color = "17";  // no such colour: the name stays
    v.enter(Field::SlideCount, "2");
    v.calls.clear();
    editor.nextSlide();
    EXPECT_EQ(v.callsOf("message"),
              std::vector<std::string>{
                  R"(message "You must enter a numeric value between 1 and 32767")"});
    EXPECT_EQ(project.SlideTable[2].Frames, "32767");
    EXPECT_EQ(project.SlideTable[2].FrameDelay, " ");
    EXPECT_EQ(project.SlideTable[1].Frames, "1");
    EXPECT_EQ(v.at(Field::ColourName).text, "Black");
    EXPECT_EQ(count(R"(setText color_label "Black")"), 0U);
}

TEST_F(EditorTest, AStoredCountThatIsNotANumberStopsEveryMoveUntilACollectMendsIt) {
    v.enter(Field::SlideCount, "3");
    editor.nextSlide();
    v.enter(Field::SlideCount, " ");  // passes, and the count change does nothing
    v.calls.clear();

    try {
        editor.nextSlide();
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "' ' is not a valid integer value");
    }
    EXPECT_EQ(project.Settings.SlideCount, " ");
    EXPECT_THROW(editor.previousSlide(), EConvertError);
    EXPECT_EQ(project.CurrentSlide, 2);
    EXPECT_EQ(v.at(Field::SlideNumber).caption, "2");
    EXPECT_TRUE(v.writes().empty());

    // A new count in the field does not mend the stored one: its change does not collect.
    EXPECT_THROW(v.enter(Field::SlideCount, "3"), EConvertError);
    EXPECT_EQ(v.at(Field::SlideNumber).caption, "2");
    // Out of range: the replacement's nested run fails, and that one error ends the outer
    // run as well, after the one message.
    v.calls.clear();
    EXPECT_THROW(v.enter(Field::SlideCount, "300"), EConvertError);
    EXPECT_EQ(v.callsOf("message").size(), 1U);
    EXPECT_EQ(v.at(Field::SlideCount).text, "254");
    EXPECT_THROW(v.enter(Field::SlideCount, "3"), EConvertError);

    // The next collect does, and the move takes place.
    editor.nextSlide();
    EXPECT_EQ(project.Settings.SlideCount, "3");
    EXPECT_EQ(project.CurrentSlide, 3);
}

// Slide-count change.

TEST_F(EditorTest, ACountChangeKeepsTheTypedParametersWithTheirSlide) {
    v.enter(Field::SlideCount, "5");
    editor.nextSlide();
    v.enter(Field::Param1, "100");
    v.enter(Field::Param2, "20");
    v.enter(Field::SlideCount, "6");
    EXPECT_EQ(v.at(Field::Param1).text, "100");
    EXPECT_EQ(s.slide(2), R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "100" "20" "1" "1" "1")");
    EXPECT_EQ(project.Settings.SlideCount, "5");

    // Below the current slide: slide 1 is shown, and the typed value stays with slide 2.
    v.enter(Field::Param1, "300");
    v.enter(Field::SlideCount, "1");
    EXPECT_EQ(project.CurrentSlide, 1);
    EXPECT_EQ(v.at(Field::SlideNumber).caption, "1");
    EXPECT_EQ(v.at(Field::Param1).text, "");
    EXPECT_EQ(s.slide(2), R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "300" "20" "1" "1" "1")");
    EXPECT_EQ(s.slide(1), R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "" "" "1" "1" "1")");
}

// The check replaces the count: the nested run shows the slide, and so does the outer one.
TEST_F(EditorTest, AReplacedCountShowsTheSlideTwiceAndKeepsTheTypedParameters) {
    v.enter(Field::Param1, "42");
    v.calls.clear();
    v.enter(Field::SlideCount, "999");
    EXPECT_EQ(
        v.callsOf("message"),
        std::vector<std::string>{R"(message "You must enter a numeric value between 1 and 254")"});
    EXPECT_EQ(v.at(Field::SlideCount).text, "254");
    EXPECT_EQ(count(R"(setCaption display_num "1")"), 2U);
    EXPECT_LT(writeAt(R"(setText A_numSlides_box "254")"),
              writeAt(R"(setCaption display_num "1")"));
    EXPECT_EQ(v.at(Field::Param1).text, "42");
    EXPECT_EQ(s.slide(1), R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "42" "" "1" "1" "1")");
}

TEST_F(EditorTest, ABlankCountChangesNothing) {
    for (const char* blank : {" ", ""}) {
        v.calls.clear();
        v.enter(Field::SlideCount, blank);
        EXPECT_EQ(v.writes().size(), 1U) << '"' << blank << '"';  // the entry alone
    }
    EXPECT_EQ(s.slide(1), StartSlide);
}

// A count below the current slide whose re-show fails leaves the editor on the slide its
// fields show, so the next collect goes into that slide and slide 1 keeps its values.
TEST_F(EditorTest, AFailedReShowPutsTheCurrentSlideBack) {
    v.enter(Field::SlideCount, "3");
    editor.nextSlide();
    editor.nextSlide();
    v.enter(Field::SlideCount, "");
    EXPECT_THROW(editor.previousSlide(), EConvertError);
    s.chooseEffect(5);
    v.enter(Field::Param1, "33");

    EXPECT_THROW(v.enter(Field::SlideCount, "1"), EConvertError);
    EXPECT_EQ(project.CurrentSlide, 3);
    EXPECT_EQ(v.at(Field::SlideNumber).caption, "3");
    EXPECT_THROW(v.enter(Field::SlideCount, "3"), EConvertError);
    editor.previousSlide();
    EXPECT_EQ(project.CurrentSlide, 2);
    EXPECT_EQ(s.slide(3), R"(BkImage "" Effect "5" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "33" "" "1" "1" "1")");
    EXPECT_EQ(s.slide(1), R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" )"
                          R"(Params "" "" "1" "1" "1")");
}

// Parameter panel.

struct PanelCase {
    int effect;
    std::vector<const char*> labels;  // of the parameters it uses, from the first
};

void PrintTo(const PanelCase& c, std::ostream* out) {
    *out << "effect " << c.effect;
}

class ParamPanel : public ::testing::TestWithParam<PanelCase> {};

// The rows the effect uses are captioned, shown, enabled and filled from the slide; the
// others are hidden and disabled and keep their caption and text.
TEST_P(ParamPanel, FollowsTheChosenEffect) {
    const PanelCase& c = GetParam();
    auto session = std::make_unique<EditorSession>();
    fixtures::FakeEditorView& v = session->view;
    session->project.SlideTable[1].Params = {"11", "22", "33", "44", "55"};
    for (std::size_t i = 0; i < ParamCount; ++i) {
        v.at(paramField(i)).text = "typed" + std::to_string(i);
        v.at(paramCaption(i)).caption = "old" + std::to_string(i);
    }
    session->chooseEffect(c.effect);

    EXPECT_EQ(session->project.SlideTable[1].Effect, std::to_string(c.effect));
    for (std::size_t i = 0; i < ParamCount; ++i) {
        SCOPED_TRACE("parameter " + std::to_string(i + 1));
        const bool used = i < c.labels.size();
        EXPECT_EQ(v.at(paramCaption(i)).caption, used ? c.labels[i] : "old" + std::to_string(i));
        EXPECT_EQ(v.at(paramCaption(i)).shown, used);
        EXPECT_EQ(v.at(paramField(i)).enabled, used);
        EXPECT_EQ(v.at(paramSpinner(i)).enabled, used);
        EXPECT_EQ(v.at(paramField(i)).text,
                  used ? session->project.SlideTable[1].Params[i] : "typed" + std::to_string(i));
    }
    EXPECT_TRUE(v.callsOf("message").empty());
}

INSTANTIATE_TEST_SUITE_P(
    AllEffects, ParamPanel,
    ::testing::Values(
        PanelCase{0, {"Horizontal Waves", "Vertical Waves"}}, PanelCase{1, {"Crunch Factor"}},
        PanelCase{2, {"Speed"}}, PanelCase{3, {"Speed"}}, PanelCase{4, {"Amount of bounce"}},
        PanelCase{5, {"# of squares", "X movement", "Y movement"}}, PanelCase{6, {}},
        PanelCase{7, {}}, PanelCase{8, {"Motion"}}, PanelCase{9, {"Motion"}}, PanelCase{10, {}},
        PanelCase{11, {"Rotate Speed"}}, PanelCase{12, {"X Stretch", "Y Stretch"}},
        PanelCase{13, {"X Stretch", "Y Stretch", "Puddy Factor"}}, PanelCase{14, {"Motion"}},
        PanelCase{15, {"Motion"}}, PanelCase{16, {"Motion"}}, PanelCase{17, {"Motion"}},
        PanelCase{18, {"Motion"}}));

TEST_F(EditorTest, StartSelectsTheFirstEffectAndShowsItsTwoRows) {
    EditorSession fresh;
    fresh.view.at(Field::Effect).index = -1;
    fresh.editor.startSlidePanel();
    EXPECT_EQ(fresh.view.at(Field::Effect).index, 0);
    EXPECT_EQ(fresh.view.at(Field::ParamCaption1).caption, "Horizontal Waves");
    EXPECT_EQ(fresh.view.at(Field::ParamCaption2).caption, "Vertical Waves");
    EXPECT_FALSE(fresh.view.at(Field::ParamCaption3).shown);
    EXPECT_EQ(fresh.view.at(Field::Param1).text, "");
    EXPECT_EQ(fresh.view.at(Field::Param3).text, "1");
}

// A new effect shows the stored parameters: what was typed since the last collect goes,
// and a rule it runs on a stored value still answers it.
TEST_F(EditorTest, ANewEffectReplacesTypedParametersByStoredOnes) {
    s.chooseEffect(5);
    v.enter(Field::Param1, "100");
    project.SlideTable[1].Params[1] = "5000";
    s.chooseEffect(12);
    EXPECT_EQ(v.at(Field::Param1).text, "");
    EXPECT_EQ(v.at(Field::Param2).text, "1000");
    EXPECT_EQ(
        v.callsOf("message"),
        std::vector<std::string>{R"(message "You must enter a numeric value between 0 and 1000")"});
    EXPECT_EQ(project.SlideTable[1].Effect, "12");
    // The parameters themselves reach the slide only with a collect.
    EXPECT_EQ(project.SlideTable[1].Params[1], "5000");
}

// Alignment and colours.

TEST_F(EditorTest, TheAlignmentChoiceStoresItsWordAndNoChoiceKeepsIt) {
    const std::vector<std::pair<int, const char*>> choices = {
        {0, "left"}, {1, "right"}, {2, "center"}, {-1, "center"}};
    for (const auto& [index, stored] : choices) {
        s.chooseAlignment(index);
        EXPECT_EQ(project.Settings.Alignment, stored) << index;
    }
}

TEST_F(EditorTest, EachSwatchStoresItsNumberAndShowsItsName) {
    struct Swatch {
        const char* control;
        const char* number;
        const char* name;
    };
    const Swatch swatches[] = {
        {"Image2", "1", "Black"},    {"Image11", "2", "Purple"},  {"Image9", "3", "Navy"},
        {"Image8", "4", "Maroon"},   {"Image6", "5", "Green"},    {"Image5", "6", "Gray"},
        {"Image1", "7", "Aqua"},     {"Image16", "8", "Yellow"},  {"Image14", "9", "Teal"},
        {"Image4", "10", "Fuchsia"}, {"Image3", "11", "Blue"},    {"Image12", "12", "Red"},
        {"Image10", "13", "Olive"},  {"Image13", "14", "Silver"}, {"Image7", "15", "Lime"},
        {"Image15", "16", "White"},
    };
    v.enter(Field::Param1, "9");
    for (const Swatch& swatch : swatches) {
        const auto& colours = SlideColors();
        const auto entry = std::find_if(colours.begin(), colours.end(), [&](const SlideColor& c) {
            return c.swatch == swatch.control;
        });
        ASSERT_NE(entry, colours.end()) << swatch.control;
        v.calls.clear();
        editor.chooseColour(*entry);
        EXPECT_EQ(project.SlideTable[1].Color, swatch.number) << swatch.control;
        // Nothing else: no collect, no slide shown again.
        EXPECT_EQ(v.calls, std::vector<std::string>{"setText color_label \"" +
                                                    std::string(swatch.name) + "\""});
    }
    EXPECT_EQ(project.SlideTable[1].Params[0], "");
}

TEST_F(EditorTest, AChosenColourComesBackWithItsSlide) {
    v.enter(Field::SlideCount, "2");
    editor.chooseColour(*slideColorByNumber("12"));
    editor.nextSlide();
    EXPECT_EQ(v.at(Field::ColourName).text, "Black");
    editor.chooseColour(*slideColorByNumber("11"));
    editor.previousSlide();
    EXPECT_EQ(v.at(Field::ColourName).text, "Red");
    editor.nextSlide();
    EXPECT_EQ(v.at(Field::ColourName).text, "Blue");
    EXPECT_EQ(project.SlideTable[1].Color, "12");
    EXPECT_EQ(project.SlideTable[2].Color, "11");
}

}  // namespace
}  // namespace quendrix
