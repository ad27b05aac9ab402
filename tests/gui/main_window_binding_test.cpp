// SPDX-License-Identifier: MIT
// How the main window's controls reach their handlers, on the real window: a text set from
// code runs the change handler only when it differs, a combo box runs its handler only for
// the user's choice, a check box set from code runs its handler when its state changes, a
// key released in the image field stores the field, and the spinners stop at the ends of
// their ranges.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "page/page_writer.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"
#include "widgets/handler_guard.h"
#include "widgets/up_down.h"

namespace quendrix {
namespace {

class MainWindowBinding : public ::testing::Test {
protected:
    void SetUp() override {
        application = testing_support::buildWindows(boxes);
        application->showMainWindow();
        window = &application->mainWindow();
        // The start-up step unlocks the window, as its timer would.
        tick(control<QTimer>(*window, "Timer1"));
        ASSERT_TRUE(window->isEnabled());
        boxes.shown.clear();
    }
    void TearDown() override { application.reset(); }

    Project& project() { return application->state().project; }

    testing_support::RecordingBoxes boxes;
    std::unique_ptr<Application> application;
    MainWindow* window = nullptr;
};

TEST_F(MainWindowBinding, TextFromCodeRunsTheChangeHandlerOnlyWhenItDiffers) {
    // The frame count's handler stores the field into the current slide.
    project().currentSlide().Frames = "untouched";
    setTextFromCode(control<QLineEdit>(*window, "S_numFrames"),
                    control<QLineEdit>(*window, "S_numFrames")->text());
    EXPECT_EQ(project().currentSlide().Frames, "untouched");

    setTextFromCode(control<QLineEdit>(*window, "S_numFrames"), "7");
    EXPECT_EQ(project().currentSlide().Frames, "7");
}

TEST_F(MainWindowBinding, EachChangeRunsTheHandlerOnce) {
    // One run per change: an offending text brings its message up once, and the limit put
    // in its place runs the handler once more without a message.
    struct Case {
        QLineEdit* field;
        const char* entered;
        const char* after;
    };
    const std::vector<Case> cases = {
        {control<QLineEdit>(*window, "A_width_box"), "abc", "1"},
        {control<QLineEdit>(*window, "A_numSlides_box"), "300", "254"},
        {control<QLineEdit>(*window, "S_param1"), "1001", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString() + " \"" + c.entered + "\"");
        boxes.shown.clear();
        runHandler([&] { setTextFromCode(c.field, QString::fromUtf8(c.entered)); });
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.after));

        boxes.shown.clear();
        runHandler([&] { setTextFromCode(c.field, QString::fromUtf8(c.after)); });
        EXPECT_TRUE(boxes.shown.empty());
    }
}

TEST_F(MainWindowBinding, ComboRunsItsHandlerForTheUsersChoiceOnly) {
    control<QTabWidget>(*window, "PageControl1")
        ->setCurrentWidget(control<QWidget>(*window, "TabSheet1"));
    ASSERT_EQ(control<QComboBox>(*window, "A_alignment_box")->currentIndex(), -1);

    // By code: nothing is stored.
    control<QComboBox>(*window, "A_alignment_box")->setCurrentIndex(2);
    EXPECT_EQ(project().Settings.Alignment, "");

    // By the user: the arrow key moves to the next item, and its handler stores it.
    control<QComboBox>(*window, "A_alignment_box")->setCurrentIndex(0);
    QTest::keyClick(control<QComboBox>(*window, "A_alignment_box"), Qt::Key_Down);
    EXPECT_EQ(control<QComboBox>(*window, "A_alignment_box")->currentIndex(), 1);
    EXPECT_EQ(project().Settings.Alignment, "right");
}

TEST_F(MainWindowBinding, EffectBoxStoresTheUsersChoiceOnly) {
    control<QTabWidget>(*window, "PageControl1")
        ->setCurrentWidget(control<QWidget>(*window, "tabsheet2"));
    project().currentSlide().Effect = "untouched";
    control<QComboBox>(*window, "S_effectType")->setCurrentIndex(5);
    EXPECT_EQ(project().currentSlide().Effect, "untouched");

    QTest::keyClick(control<QComboBox>(*window, "S_effectType"), Qt::Key_Down);
    EXPECT_EQ(control<QComboBox>(*window, "S_effectType")->currentIndex(), 6);
    EXPECT_EQ(project().currentSlide().Effect, "6");
}

TEST_F(MainWindowBinding, CheckBoxFromCodeRunsItsHandlerWhenTheStateChanges) {
    ASSERT_TRUE(control<QCheckBox>(*window, "No_Text_Check")->isChecked());
    project().Settings.Message = "kept";
    // Checked again: no change, no run; the message stays.
    setCheckedFromCode(control<QCheckBox>(*window, "No_Text_Check"), true);
    EXPECT_EQ(project().Settings.Message, "kept");

    // Unchecking runs the handler, which empties nothing.
    setCheckedFromCode(control<QCheckBox>(*window, "No_Text_Check"), false);
    EXPECT_EQ(project().Settings.Message, "kept");

    // Checking runs it and the message is emptied.
    setCheckedFromCode(control<QCheckBox>(*window, "No_Text_Check"), true);
    EXPECT_EQ(project().Settings.Message, "");
}

TEST_F(MainWindowBinding, KeyReleasedInTheImageFieldStoresIt) {
    control<QTabWidget>(*window, "PageControl1")
        ->setCurrentWidget(control<QWidget>(*window, "tabsheet2"));
    QTest::keyClicks(control<QLineEdit>(*window, "S_bkImage"), "a.gif");
    EXPECT_EQ(project().currentSlide().BkImage, "a.gif");
    QTest::keyClick(control<QLineEdit>(*window, "S_bkImage"), Qt::Key_Backspace);
    EXPECT_EQ(project().currentSlide().BkImage, "a.gi");
}

TEST_F(MainWindowBinding, SpinnersStopAtTheEndsOfTheirRanges) {
    struct Case {
        UpDown* spinner;
        const char* start;
        int step;              // +1 up, -1 down
        const char* after;     // the field once the spin and its handler are done
        std::size_t messages;  // range messages the spin brings up
    };
    const std::vector<Case> cases = {
        // At an end of the spinner's range nothing is written and no handler runs.
        {control<UpDown>(*window, "UpDown3"), "1", -1, "1", 0},
        {control<UpDown>(*window, "UpDown3"), "32767", +1, "32767", 0},
        {control<UpDown>(*window, "UpDown7"), "-999", -1, "-999", 0},
        {control<UpDown>(*window, "UpDown7"), "999", +1, "999", 0},
        // Inside it the number moves by one.
        {control<UpDown>(*window, "UpDown3"), "32767", -1, "32766", 0},
        {control<UpDown>(*window, "UpDown7"), "-999", +1, "-998", 0},
        // A spinner wider than its field's range: the handler holds the field.
        {control<UpDown>(*window, "UpDown5"), "254", +1, "254", 1},
        {control<UpDown>(*window, "UpDown2"), "1", -1, "1", 1},
    };
    for (const Case& c : cases) {
        QLineEdit* field = c.spinner->associate();
        SCOPED_TRACE(c.spinner->objectName().toStdString() + " from " + c.start);
        runHandler([&] { setTextFromCode(field, QString::fromUtf8(c.start)); });
        boxes.shown.clear();
        if (c.step > 0)
            c.spinner->stepUp();
        else
            c.spinner->stepDown();
        EXPECT_EQ(field->text(), QString::fromUtf8(c.after));
        EXPECT_EQ(boxes.shown.size(), c.messages);
    }
}

TEST_F(MainWindowBinding, ParameterSpinnersArePairedWithTheirFields) {
    const std::array<std::pair<UpDown*, QLineEdit*>, 5> pairs = {{
        {control<UpDown>(*window, "ud5"), control<QLineEdit>(*window, "S_param1")},
        {control<UpDown>(*window, "ud1"), control<QLineEdit>(*window, "S_param2")},
        {control<UpDown>(*window, "ud4"), control<QLineEdit>(*window, "S_param3")},
        {control<UpDown>(*window, "ud2"), control<QLineEdit>(*window, "S_param4")},
        {control<UpDown>(*window, "ud3"), control<QLineEdit>(*window, "S_param5")},
    }};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pairs[i].first->associate(), pairs[i].second);
        // The editor's parameter i is this field, and its spinner this one.
        EXPECT_EQ(std::string(controlName(paramSpinner(i))),
                  pairs[i].first->objectName().toStdString());
        EXPECT_EQ(std::string(controlName(paramField(i))),
                  pairs[i].second->objectName().toStdString());
        EXPECT_EQ(pairs[i].first->minimum(), 0);
        EXPECT_EQ(pairs[i].first->maximum(), 32767);
    }
}

// The editor names each of its fields by the object name of the control that the window
// gives it; every one is there, of the kind the editor treats it as.
TEST_F(MainWindowBinding, EveryFieldOfTheEditorIsAControlOfTheWindow) {
    for (std::size_t i = 0; i < FieldCount; ++i) {
        const auto field = static_cast<Field>(i);
        const std::string name(controlName(field));
        SCOPED_TRACE(name);
        QWidget* found = control(*window, name.c_str());
        ASSERT_NE(found, nullptr);
        const bool edit = qobject_cast<QLineEdit*>(found) != nullptr;
        const bool list = qobject_cast<QComboBox*>(found) != nullptr;
        const bool check = qobject_cast<QCheckBox*>(found) != nullptr;
        const bool spinner = qobject_cast<UpDown*>(found) != nullptr;
        const bool caption = qobject_cast<QLabel*>(found) != nullptr;
        switch (field) {
            case Field::Alignment:
            case Field::Effect:
                EXPECT_TRUE(list);
                break;
            case Field::NoText:
                EXPECT_TRUE(check);
                break;
            case Field::SlideNumber:
                EXPECT_TRUE(caption);
                break;
            default:
                if (field >= paramCaption(0) && field <= paramCaption(ParamCount - 1))
                    EXPECT_TRUE(caption);
                else if (field >= paramSpinner(0) && field <= paramSpinner(ParamCount - 1))
                    EXPECT_TRUE(spinner);
                else
                    EXPECT_TRUE(edit);
        }
    }
}

class RecordedLines : public PreviewLines {
public:
    void clear() override { lines.clear(); }
    void append(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

TEST_F(MainWindowBinding, PreviewHoldsExactlyTheLinesWrittenBeforeTheWriterStops) {
    QTemporaryDir folder;
    application->state().workingDir = folder.path().toStdString();
    runHandler([this] { setTextFromCode(control<QLineEdit>(*window, "A_numSlides_box"), "2"); });
    // The second slide's frame count is no number: the writer stops inside that slide.
    project().SlideTable[2].Frames = "x";
    boxes.shown.clear();
    runHandler([this] { window->makePage(); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "'x' is not a valid integer value.");

    // The same run, line by line.
    RecordedLines recorded;
    bool pending = false;
    PageWriterContext context{
        project(),         [] {},   [&folder] { return folder.path().toStdString(); },
        [] { return -1; }, pending, [] {}};
    EXPECT_ANY_THROW(MakeHtml(recorded, context));
    ASSERT_GT(recorded.lines.size(), 5u);

    EXPECT_EQ(control<QPlainTextEdit>(*window, "html_box")->document()->blockCount(),
              static_cast<int>(recorded.lines.size()));
    const HtmlBoxLines preview(control<QPlainTextEdit>(*window, "html_box"));
    for (std::size_t i = 0; i < recorded.lines.size(); ++i)
        EXPECT_EQ(preview.line(static_cast<int>(i) + 1), recorded.lines[i]);
    EXPECT_EQ(preview.line(static_cast<int>(recorded.lines.size()) + 1), "");
    EXPECT_EQ(preview.line(0), "");
}

TEST_F(MainWindowBinding, PreviewLinesReplaceTheBoxAtFlush) {
    HtmlBoxLines preview(control<QPlainTextEdit>(*window, "html_box"));
    preview.clear();
    for (const char* line : {"first", "", "third"}) preview.append(line);
    // Gathered, not yet shown.
    EXPECT_TRUE(control<QPlainTextEdit>(*window, "html_box")->document()->isEmpty());
    preview.flush();
    EXPECT_EQ(control<QPlainTextEdit>(*window, "html_box")->toPlainText(), "first\n\nthird");
    EXPECT_EQ(preview.line(2), "");
    EXPECT_EQ(preview.line(3), "third");

    preview.clear();
    preview.flush();
    EXPECT_TRUE(control<QPlainTextEdit>(*window, "html_box")->document()->isEmpty());
    EXPECT_EQ(preview.line(1), "");
}

}  // namespace
}  // namespace quendrix
