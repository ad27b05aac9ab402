// SPDX-License-Identifier: MIT
// The editor's range checks on the real main window, where a scenario cannot look: the text
// a field holds at the moment its message comes up, and the parameter fields 4 and 5, which
// no effect enables, so that only the program itself can set their texts.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"
#include "widgets/handler_guard.h"

namespace quendrix {
namespace {

using testing_support::RecordingBoxes;

// Puts texts into the range-checked fields the way the program's own code does, then looks at the
// message raised and the text left behind. Each test gets freshly built windows whose messages
// land in boxes.shown instead of waiting for a user. A field set as boxes.watched has its text
// noted together with each message. The first two tests run a table of cases through one window,
// so they empty boxes.shown before each case.
class EditorChecks : public ::testing::Test {
protected:
    void SetUp() override {
        application = testing_support::buildWindows(boxes);
        window = &application->mainWindow();
    }
    void TearDown() override { application.reset(); }

    // Handed to buildWindows(), so it is declared before application and outlives it.
    RecordingBoxes boxes;
    std::unique_ptr<Application> application;
    // Belongs to application and must not be used after TearDown().
    MainWindow* window = nullptr;
};

struct RangeCase {
    int fieldNumber;  // as in RangeEdits, 1 to 11
    const char* entered;
    const char* message;  // empty when the text passes
    // The text the check leaves in the field.
    const char* after;
};

// The fields held to a range, by number.
constexpr std::array<const char*, 11> RangeFields = {
    "A_width_box", "A_height_box", "A_numSlides_box", "A_slideRate_box", "S_param1",   "S_param2",
    "S_param3",    "S_param4",     "S_param5",        "S_frameRate",     "S_numFrames"};

TEST_F(EditorChecks, MessageComesWhileTheOffendingTextIsStillInTheField) {
    // A number above the range becomes the upper bound; one below it, or a text that is no number,
    // becomes the lower bound. The blank after 12 is enough to make it no number, so field 10
    // falls to 0.
    const std::vector<RangeCase> cases = {
        {1, "abc", "You must enter a numeric value between 1 and 32767", "1"},
        {2, "40000", "You must enter a numeric value between 1 and 32767", "32767"},
        {3, "300", "You must enter a numeric value between 1 and 254", "254"},
        {4, "0", "You must enter a numeric value between 1 and 32767", "1"},
        {5, "1001", "You must enter a numeric value between 0 and 1000", "1000"},
        {6, "-", "You must enter a numeric value between 0 and 1000", "0"},
        {7, "-1", "You must enter a numeric value between 0 and 1000", "0"},
        {8, "1001", "You must enter a numeric value between 0 and 1000", "1000"},
        {9, "32768", "You must enter a numeric value between 0 and 32767", "32767"},
        {10, "12 ", "You must enter a numeric value between 0 and 32767", "0"},
        {11, "0", "You must enter a numeric value between 1 and 32767", "1"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.fieldNumber << " \"" << c.entered << "\"");
        // Field numbers start at 1 and the array at 0: field 8 is entry 7, S_param4.
        QLineEdit* field = control<QLineEdit>(
            *window, RangeFields.at(static_cast<std::size_t>(c.fieldNumber) - 1));
        boxes.watched = field;
        boxes.shown.clear();
        runHandler([&] { setTextFromCode(field, QString::fromUtf8(c.entered)); });
        // Exactly one: writing the corrected text must not raise a second message.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
        // Still the entered text, which shows that the message comes before the correction.
        EXPECT_EQ(boxes.shown[0].fieldText, QString::fromUtf8(c.entered));
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after));
    }
}

TEST_F(EditorChecks, FourthParameterIsHeldTo1000AndFifthTo32767) {
    // A $ marks a hexadecimal number: $3E9 is 1001, one too many for field 8, and $8000 is 32768,
    // one too many for field 9. Plain 1001 passes in field 9, which sets the two limits apart. A
    // single blank is accepted and kept, but two blanks count as no number and become 0.
    const std::vector<RangeCase> cases = {
        {8, "1000", "", "1000"},
        {8, "$3E9", "You must enter a numeric value between 0 and 1000", "1000"},
        {9, "1001", "", "1001"},
        {9, "32767", "", "32767"},
        {9, "$8000", "You must enter a numeric value between 0 and 32767", "32767"},
        {9, " ", "", " "},
        {9, "  ", "You must enter a numeric value between 0 and 32767", "0"},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.fieldNumber << " \"" << c.entered << "\"");
        QLineEdit* field = control<QLineEdit>(
            *window, RangeFields.at(static_cast<std::size_t>(c.fieldNumber) - 1));
        boxes.shown.clear();
        runHandler([&] { setTextFromCode(field, QString::fromUtf8(c.entered)); });
        if (*c.message) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after));
    }
}

TEST_F(EditorChecks, FrameCountReplacedInsideTheCheckIsStoredByTheNestedRun) {
    control<QLineEdit>(*window, "S_numFrames")->setText("7");
    // 7 is neither the entered 0 nor the corrected 1, so the value checked at the end cannot be
    // left over from here.
    ASSERT_EQ(application->state().project.currentSlide().Frames, "7");
    boxes.watched = control<QLineEdit>(*window, "S_numFrames");
    runHandler([&] { setTextFromCode(control<QLineEdit>(*window, "S_numFrames"), "0"); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].fieldText, "0");
    // Entering 0 raises the message, and the check then writes 1 into the field. That change runs
    // the handler again inside the first run and stores 1; the outer run must not put its 0 over
    // it afterwards.
    EXPECT_EQ(application->state().project.currentSlide().Frames, "1");
}

}  // namespace
}  // namespace quendrix
