// SPDX-License-Identifier: MIT
// The change rules of the editing fields, driven through the fake controls: the range
// checks and their messages, the frame fields, the scroll speed and "No text".
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "edit/editor.h"
#include "editor_fixture.h"

namespace quendrix {
namespace {

using fixtures::EditorSession;

using Messages = std::vector<std::string>;

// Checks the rules that run when an editing field changes, with a fake view standing in for the
// window. Entering text, typing keys or clicking in the view triggers the editor's rule; the view
// records messages and text replacements, and the tests compare these with the field and the
// project. Two paths into the project are kept apart: frame fields, the scroll speed and checking
// "No text" act on it at once, while other fields wait for collect(). This helper builds the list
// expected when exactly one range message was shown, in the form in which the view records it.
Messages messageFor(std::int32_t minimum, std::int32_t maximum) {
    return {"message \"You must enter a numeric value between " + std::to_string(minimum) +
            " and " + std::to_string(maximum) + "\""};
}

TEST(RangeMessage, NamesBothLimitsInDecimal) {
    EXPECT_EQ(rangeMessage(1, 254), "You must enter a numeric value between 1 and 254");
    EXPECT_EQ(rangeMessage(-999, 999), "You must enter a numeric value between -999 and 999");
}

TEST(ControlNames, AreTheObjectNamesOfTheMainWindowsControls) {
    EXPECT_EQ(controlName(Field::SlideCount), "A_numSlides_box");
    EXPECT_EQ(controlName(Field::ParamCaption2), "Param_label2");
    // The spinner names do not follow the parameter numbers: the first is ud5 and the fifth ud3,
    // so a name cannot be worked out from the index.
    EXPECT_EQ(controlName(paramSpinner(0)), "ud5");
    EXPECT_EQ(controlName(paramSpinner(4)), "ud3");
    EXPECT_EQ(controlName(paramField(4)), "S_param5");
    EXPECT_EQ(controlName(Field::ColourName), "color_label");
    std::set<std::string_view> names;
    // Walks the whole enumeration by number, so a field added without a name, or with one already
    // in use, fails here. This relies on its values running from 0 to FieldCount - 1 without gaps.
    for (std::size_t i = 0; i < FieldCount; ++i) {
        const std::string_view name = controlName(static_cast<Field>(i));
        EXPECT_FALSE(name.empty()) << i;
        EXPECT_TRUE(names.insert(name).second) << name;
    }
}

// One entry typed into one field, the text expected there afterwards and the messages expected on
// the way.
struct RangeCase {
    Field field;
    const char* entered;
    const char* after;  // the field's text once the rule has run
    Messages messages;
};

void PrintTo(const RangeCase& c, std::ostream* out) {
    *out << controlName(c.field) << " \"" << c.entered << "\"";
}

class RangeRule : public ::testing::TestWithParam<RangeCase> {};

// What passes stays exactly as entered; anything else brings the message, and the field
// then holds a limit. The replacement's nested run passes without a second message.
TEST_P(RangeRule, KeepsOrReplacesTheEntry) {
    const RangeCase& c = GetParam();
    auto session = std::make_unique<EditorSession>();
    // The rule holds the field whoever writes it; no effect enables parameters 4 and 5.
    session->view.at(c.field).enabled = true;
    // Entering the text runs the rule before the call returns, so the results can be read straight
    // away.
    session->view.enter(c.field, c.entered);
    EXPECT_EQ(session->view.at(c.field).text, c.after);
    EXPECT_EQ(session->view.callsOf("message"), c.messages);
    // Each message goes with exactly one replacement, and an entry that passes is never written
    // back, which keeps forms such as "$3E8" or "+007" as typed.
    const auto replaced = session->view.callsOf("setText " + std::string(controlName(c.field)));
    EXPECT_EQ(replaced.size(), c.messages.size());
}

const Messages none;

// Text that is no number becomes the lower limit, and so does a number too long to convert:
// "99999999999" gives 1, while "32768" is readable and gives 32767. Empty text and a single blank
// pass, but two blanks do not. A leading blank is accepted and a trailing one is not. The dollar
// sign marks hexadecimal: "$FE" is 254 and stays, "$FF" is 255 and is replaced by a decimal "254".
INSTANTIATE_TEST_SUITE_P(
    AppletSettings, RangeRule,
    ::testing::Values(RangeCase{Field::AppletWidth, "abc", "1", messageFor(1, 32767)},
                      RangeCase{Field::AppletWidth, "-", "1", messageFor(1, 32767)},
                      RangeCase{Field::AppletWidth, "  ", "1", messageFor(1, 32767)},
                      RangeCase{Field::AppletWidth, " ", " ", none},
                      RangeCase{Field::AppletWidth, "", "", none},
                      RangeCase{Field::AppletWidth, " 12", " 12", none},
                      RangeCase{Field::AppletWidth, "12 ", "1", messageFor(1, 32767)},
                      RangeCase{Field::AppletWidth, "$3E8", "$3E8", none},
                      RangeCase{Field::AppletWidth, "$", "1", messageFor(1, 32767)},
                      RangeCase{Field::AppletWidth, "$FFFFFFFF", "1", messageFor(1, 32767)},
                      RangeCase{Field::AppletWidth, "+007", "+007", none},
                      RangeCase{Field::AppletWidth, "0", "1", messageFor(1, 32767)},
                      RangeCase{Field::AppletWidth, "32767", "32767", none},
                      RangeCase{Field::AppletWidth, "32768", "32767", messageFor(1, 32767)},
                      RangeCase{Field::AppletWidth, "99999999999", "1", messageFor(1, 32767)},
                      RangeCase{Field::AppletWidth, "-3", "1", messageFor(1, 32767)},
                      RangeCase{Field::AppletHeight, "40000", "32767", messageFor(1, 32767)},
                      RangeCase{Field::AppletHeight, "x", "1", messageFor(1, 32767)},
                      RangeCase{Field::SlideRate, "0", "1", messageFor(1, 32767)},
                      RangeCase{Field::SlideRate, "$7FFF", "$7FFF", none},
                      RangeCase{Field::SlideCount, "0", "1", messageFor(1, 254)},
                      RangeCase{Field::SlideCount, "255", "254", messageFor(1, 254)},
                      RangeCase{Field::SlideCount, "abc", "1", messageFor(1, 254)},
                      RangeCase{Field::SlideCount, "-5", "1", messageFor(1, 254)},
                      RangeCase{Field::SlideCount, "$FE", "$FE", none},
                      RangeCase{Field::SlideCount, "$FF", "254", messageFor(1, 254)},
                      RangeCase{Field::SlideCount, " 12", " 12", none},
                      RangeCase{Field::SlideCount, "12 ", "1", messageFor(1, 254)},
                      RangeCase{Field::SlideCount, " ", " ", none}));

// Parameters 1 to 4 end at 1000, parameter 5 at 32767, so "1001" is replaced in the fourth and
// kept in the fifth. Zero is allowed for parameters and the frame delay, whereas the frame count
// starts at 1. "$3E8" is 1000 and passes; "$3E9" is 1001 and does not.
INSTANTIATE_TEST_SUITE_P(
    SlideFields, RangeRule,
    ::testing::Values(RangeCase{Field::Param1, "1001", "1000", messageFor(0, 1000)},
                      RangeCase{Field::Param1, "0", "0", none},
                      RangeCase{Field::Param2, "-", "0", messageFor(0, 1000)},
                      RangeCase{Field::Param2, "  ", "0", messageFor(0, 1000)},
                      RangeCase{Field::Param2, " ", " ", none},
                      RangeCase{Field::Param3, "$3E8", "$3E8", none},
                      RangeCase{Field::Param3, "$3E9", "1000", messageFor(0, 1000)},
                      RangeCase{Field::Param4, "1001", "1000", messageFor(0, 1000)},
                      RangeCase{Field::Param4, "-1", "0", messageFor(0, 1000)},
                      RangeCase{Field::Param5, "1001", "1001", none},
                      RangeCase{Field::Param5, "32767", "32767", none},
                      RangeCase{Field::Param5, "32768", "32767", messageFor(0, 32767)},
                      RangeCase{Field::FrameDelay, "0", "0", none},
                      RangeCase{Field::FrameDelay, "40000", "32767", messageFor(0, 32767)},
                      RangeCase{Field::FrameDelay, "-1", "0", messageFor(0, 32767)},
                      RangeCase{Field::FrameCount, "0", "1", messageFor(1, 32767)},
                      RangeCase{Field::FrameCount, "32767", "32767", none},
                      RangeCase{Field::FrameCount, "x", "1", messageFor(1, 32767)}));

// Fields whose text only the collect takes have no rule at all.
TEST(RangeRule, LeavesFieldsWithoutARuleAlone) {
    EditorSession session;
    for (const Field field : {Field::LinkTarget, Field::PageTitle, Field::MessageText,
                              Field::BackgroundImage, Field::ColourName}) {
        session.view.enter(field, "abc");
        EXPECT_EQ(session.view.at(field).text, "abc");
    }
    EXPECT_TRUE(session.view.callsOf("message").empty());
    // The slide still has its initial values, since nothing has called collect().
    EXPECT_EQ(session.slide(1),
              R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" Params "" "" "" "" "")");
}

TEST(RangeRule, ShowsTheMessageWhileTheOffendingTextIsStillInTheField) {
    EditorSession session;
    std::vector<std::string> seen;
    // The hook runs while the message is up and notes what the field holds then. One entry in the
    // list also shows that the replacement brought no second message.
    session.view.whileMessageShows = [&] { seen.push_back(session.view.at(Field::Param1).text); };
    session.view.enter(Field::Param1, "2000");
    EXPECT_EQ(seen, std::vector<std::string>{"2000"});
    EXPECT_EQ(session.view.at(Field::Param1).text, "1000");
}

// Typing "300": "3" and "30" pass, the third key brings the message.
TEST(RangeRule, AnswersTheKeyThatLeavesTheRange) {
    EditorSession session;
    // The field starts with a count in it, so it is emptied first; empty text passes without a
    // message, leaving the list of calls free of one.
    session.view.enter(Field::SlideCount, "");
    session.view.typeKeys(Field::SlideCount, "300");
    EXPECT_EQ(session.view.callsOf("message"), messageFor(1, 254));
    EXPECT_EQ(session.view.at(Field::SlideCount).text, "254");
    EXPECT_EQ(session.project.Settings.SlideCount, "1");  // until the next collect
}

TEST(FrameFields, StoreWhatTheFieldHoldsAfterTheCheckIntoTheShownSlide) {
    EditorSession session;
    // Slide 1 is the one shown. A reference is enough to watch it, as the frame fields write into
    // the project directly and no collect() is needed.
    TSlide& slide = session.project.SlideTable[1];

    session.view.enter(Field::FrameCount, "0");
    // The stored value is the replacement, not the "0" entered: the check has to run before the
    // text is stored.
    EXPECT_EQ(slide.Frames, "1");
    session.view.enter(Field::FrameDelay, "0");
    EXPECT_EQ(slide.FrameDelay, "0");
    session.view.enter(Field::FrameCount, "5");
    EXPECT_EQ(slide.Frames, "5");
    session.view.enter(Field::FrameDelay, "40000");
    EXPECT_EQ(slide.FrameDelay, "32767");
    // A blank passes the check and is stored as it stands.
    session.view.enter(Field::FrameCount, " ");
    EXPECT_EQ(slide.Frames, " ");
    session.view.enter(Field::FrameDelay, "");
    EXPECT_EQ(slide.FrameDelay, "");
    // The other slides keep their initial values, as the fields write just to the slide shown.
    EXPECT_EQ(session.slide(2),
              R"(BkImage "" Effect "0" Frames "1" FrameDelay "" Color "1" Params "" "" "" "" "")");
}

// The stored speed is listed apart from the field's text because the two differ for entries that
// are let through but not stored.
struct ScrollCase {
    const char* entered;
    const char* after;   // the field
    const char* stored;  // ScrollSpeed
    bool message;
};

void PrintTo(const ScrollCase& c, std::ostream* out) {
    *out << "\"" << c.entered << "\"";
}

class ScrollSpeedRule : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollSpeedRule, StoresTheSpeedOrItsLimit) {
    const ScrollCase& c = GetParam();
    auto session = std::make_unique<EditorSession>();
    // Starts from a known speed, so that an entry that stores nothing can be told from one that
    // stores 0: the first leaves "40".
    session->view.enter(Field::ScrollSpeed, "40");
    ASSERT_EQ(session->project.Settings.ScrollSpeed, "40");
    session->view.enter(Field::ScrollSpeed, c.entered);
    EXPECT_EQ(session->view.at(Field::ScrollSpeed).text, c.after);
    EXPECT_EQ(session->project.Settings.ScrollSpeed, c.stored);
    EXPECT_EQ(session->view.callsOf("message"), c.message ? messageFor(-999, 999) : none);
}

// Unlike the range fields, unreadable text becomes 0 and not the lower limit, which would be -999.
// A lone "-" is let through as the start of a negative number, and like an empty or blank field it
// leaves the stored speed alone; "--" can no longer become a number and brings the message. "$3E7"
// is 999 and is stored in the form typed.
INSTANTIATE_TEST_SUITE_P(
    Entries, ScrollSpeedRule,
    ::testing::Values(ScrollCase{"1000", "999", "999", true},
                      ScrollCase{"-1000", "-999", "-999", true}, ScrollCase{"abc", "0", "0", true},
                      ScrollCase{"12 ", "0", "0", true}, ScrollCase{"--", "0", "0", true},
                      ScrollCase{" 25", " 25", " 25", false},
                      ScrollCase{"$3E7", "$3E7", "$3E7", false},
                      ScrollCase{"999", "999", "999", false},
                      ScrollCase{"-999", "-999", "-999", false}, ScrollCase{" ", " ", "40", false},
                      ScrollCase{"", "", "40", false}, ScrollCase{"-", "-", "40", false}));

TEST(ScrollSpeedRule, StoresANegativeSpeedAsItIsTyped) {
    EditorSession session;
    session.view.enter(Field::ScrollSpeed, "");
    std::vector<std::string> stored;
    for (const char key : std::string("-57")) {
        // One key at a time, so the rule runs on "-", then "-5", then "-57".
        session.view.typeKeys(Field::ScrollSpeed, std::string(1, key));
        stored.push_back(session.project.Settings.ScrollSpeed);
    }
    // After the "-" alone the earlier speed "0" is still stored; the rule takes over the text once
    // it reads as a number.
    EXPECT_EQ(stored, (std::vector<std::string>{"0", "-5", "-57"}));
    EXPECT_TRUE(session.view.callsOf("message").empty());
}

TEST(NoText, EmptiesTheMessageEachTimeItBecomesChecked) {
    EditorSession session;
    session.view.enter(Field::MessageText, "first");
    // The box starts out checked, so the first click clears it and lets collect() take the
    // message.
    session.view.click(Field::NoText);  // unchecked
    session.editor.collect();
    EXPECT_EQ(session.project.Settings.Message, "first");

    session.view.click(Field::NoText);  // checked
    // Checking the box empties the stored message at once, without a collect().
    EXPECT_EQ(session.project.Settings.Message, "");
    session.view.click(Field::NoText);  // unchecked: nothing changes
    EXPECT_EQ(session.project.Settings.Message, "");
    session.editor.collect();
    // The field kept its text all along, so once the box is unchecked the next collect() brings
    // "first" back.
    EXPECT_EQ(session.project.Settings.Message, "first");
    session.view.click(Field::NoText);
    EXPECT_EQ(session.project.Settings.Message, "");
}

// While checked, the speed still reaches the model through its own rule, never the collect.
TEST(NoText, KeepsTheMessageAndTheSpeedOutOfTheCollect) {
    EditorSession session;
    session.view.enter(Field::ScrollSpeed, "12");
    // Assigning the text directly runs no rule, so "13" could reach the project only through
    // collect(). With the box still checked from the start, neither it nor the message gets there.
    session.view.at(Field::ScrollSpeed).text = "13";  // a text no rule has seen
    session.view.enter(Field::MessageText, "second");
    session.editor.collect();
    EXPECT_EQ(session.project.Settings.ScrollSpeed, "12");
    EXPECT_EQ(session.project.Settings.Message, "");
}

}  // namespace
}  // namespace quendrix
