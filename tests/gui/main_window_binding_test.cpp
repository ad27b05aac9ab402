// How the main window's controls reach their handlers, on the real window: a text set from
// code runs the change handler only when it differs, a combo box runs its handler only for
// the user's choice, a check box set from code runs its handler when its state changes, a
// key released in the image field stores the field, and the spinners stop at the ends of
// their ranges.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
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
#include "shell/handler_guard.h"
#include "shell/main_window.h"
#include "test_windows.h"
#include "widgets/up_down.h"

namespace quendrix {
namespace {

class CountingBoxes : public MessageBoxes {
public:
    void message(const QString&, const QString& text) override { shown.push_back(text); }
    void information(const QString&, const QString& text) override { shown.push_back(text); }
    bool question(const QString&, const QString& text) override {
        shown.push_back(text);
        return false;
    }
    void error(const QString&, const QString& text) override { shown.push_back(text); }
    std::vector<QString> shown;
};

class MainWindowBinding : public ::testing::Test {
protected:
    void SetUp() override {
        application = testing_support::buildWindows(boxes);
        application->showMainWindow();
        window = application->main_window;
        // The start-up step unlocks the window, as its timer would.
        runHandler([this] { window->Timer1Timer(); });
        ASSERT_TRUE(window->isEnabled());
        boxes.shown.clear();
    }
    void TearDown() override { application.reset(); }

    Project& project() { return application->project; }

    CountingBoxes boxes;
    std::unique_ptr<Application> application;
    Tmain_window* window = nullptr;
};

TEST_F(MainWindowBinding, TextFromCodeRunsTheChangeHandlerOnlyWhenItDiffers) {
    // The frame count's handler stores the field into the current slide.
    project().currentSlide().Frames = "untouched";
    setTextFromCode(window->slidePage().S_numFrames, window->slidePage().S_numFrames->text());
    EXPECT_EQ(project().currentSlide().Frames, "untouched");

    setTextFromCode(window->slidePage().S_numFrames, "7");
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
        {window->A_width_box, "abc", "1"},
        {window->A_numSlides_box, "300", "254"},
        {window->slidePage().S_param1, "1001", "1000"},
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
    window->PageControl1->setCurrentWidget(window->TabSheet1);
    ASSERT_EQ(window->A_alignment_box->currentIndex(), -1);

    // By code: nothing is stored.
    window->A_alignment_box->setCurrentIndex(2);
    EXPECT_EQ(project().Settings.Alignment, "");

    // By the user: the arrow key moves to the next item, and its handler stores it.
    window->A_alignment_box->setCurrentIndex(0);
    QTest::keyClick(window->A_alignment_box, Qt::Key_Down);
    EXPECT_EQ(window->A_alignment_box->currentIndex(), 1);
    EXPECT_EQ(project().Settings.Alignment, "right");
}

TEST_F(MainWindowBinding, EffectBoxStoresTheUsersChoiceOnly) {
    window->PageControl1->setCurrentWidget(window->tabsheet2);
    project().currentSlide().Effect = "untouched";
    window->slidePage().S_effectType->setCurrentIndex(5);
    EXPECT_EQ(project().currentSlide().Effect, "untouched");

    QTest::keyClick(window->slidePage().S_effectType, Qt::Key_Down);
    EXPECT_EQ(window->slidePage().S_effectType->currentIndex(), 6);
    EXPECT_EQ(project().currentSlide().Effect, "6");
}

TEST_F(MainWindowBinding, CheckBoxFromCodeRunsItsHandlerWhenTheStateChanges) {
    ASSERT_TRUE(window->No_Text_Check->isChecked());
    project().Settings.Message = "kept";
    // Checked again: no change, no run; the message stays.
    setCheckedFromCode(window->No_Text_Check, true);
    EXPECT_EQ(project().Settings.Message, "kept");

    // Unchecking runs the handler, which empties nothing.
    setCheckedFromCode(window->No_Text_Check, false);
    EXPECT_EQ(project().Settings.Message, "kept");

    // Checking runs it and the message is emptied.
    setCheckedFromCode(window->No_Text_Check, true);
    EXPECT_EQ(project().Settings.Message, "");
}

TEST_F(MainWindowBinding, KeyReleasedInTheImageFieldStoresIt) {
    window->PageControl1->setCurrentWidget(window->tabsheet2);
    QTest::keyClicks(window->slidePage().S_bkImage, "a.gif");
    EXPECT_EQ(project().currentSlide().BkImage, "a.gif");
    QTest::keyClick(window->slidePage().S_bkImage, Qt::Key_Backspace);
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
        {window->UpDown3, "1", -1, "1", 0},
        {window->UpDown3, "32767", +1, "32767", 0},
        {window->UpDown7, "-999", -1, "-999", 0},
        {window->UpDown7, "999", +1, "999", 0},
        // Inside it the number moves by one.
        {window->UpDown3, "32767", -1, "32766", 0},
        {window->UpDown7, "-999", +1, "-998", 0},
        // A spinner wider than its field's range: the handler holds the field.
        {window->UpDown5, "254", +1, "254", 1},
        {window->UpDown2, "1", -1, "1", 1},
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
        {window->slidePage().ud5, window->slidePage().S_param1},
        {window->slidePage().ud1, window->slidePage().S_param2},
        {window->slidePage().ud4, window->slidePage().S_param3},
        {window->slidePage().ud2, window->slidePage().S_param4},
        {window->slidePage().ud3, window->slidePage().S_param5},
    }};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(pairs[i].first->associate(), pairs[i].second);
        EXPECT_EQ(window->slidePage().ParamUpDowns[i], pairs[i].first);
        EXPECT_EQ(window->slidePage().ParamEdits[i], pairs[i].second);
        EXPECT_EQ(pairs[i].first->minimum(), 0);
        EXPECT_EQ(pairs[i].first->maximum(), 32767);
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
    application->WorkingDir = folder.path().toStdString();
    runHandler([this] { setTextFromCode(window->A_numSlides_box, "2"); });
    // The second slide's frame count is no number: the writer stops inside that slide.
    project().SlideTable[2].Frames = "x";
    boxes.shown.clear();
    runHandler([this] { window->MakeHtml(); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0], "'x' is not a valid integer value.");

    // The same run, line by line.
    RecordedLines recorded;
    bool pending = false;
    PageWriterContext context{
        project(),         [] {},   [&folder] { return folder.path().toStdString(); },
        [] { return -1; }, pending, [] {}};
    EXPECT_ANY_THROW(MakeHtml(recorded, context));
    ASSERT_GT(recorded.lines.size(), 5u);

    EXPECT_EQ(window->htmlPage().html_box->document()->blockCount(),
              static_cast<int>(recorded.lines.size()));
    for (std::size_t i = 0; i < recorded.lines.size(); ++i)
        EXPECT_EQ(window->preview().line(static_cast<int>(i) + 1), recorded.lines[i]);
    EXPECT_EQ(window->preview().line(static_cast<int>(recorded.lines.size()) + 1), "");
    EXPECT_EQ(window->preview().line(0), "");
}

TEST_F(MainWindowBinding, PreviewLinesReplaceTheBoxAtFlush) {
    HtmlBoxLines& preview = window->preview();
    preview.clear();
    for (const char* line : {"first", "", "third"}) preview.append(line);
    // Gathered, not yet shown.
    EXPECT_TRUE(window->htmlPage().html_box->document()->isEmpty());
    preview.flush();
    EXPECT_EQ(window->htmlPage().html_box->toPlainText(), "first\n\nthird");
    EXPECT_EQ(preview.line(2), "");
    EXPECT_EQ(preview.line(3), "third");

    preview.clear();
    preview.flush();
    EXPECT_TRUE(window->htmlPage().html_box->document()->isEmpty());
    EXPECT_EQ(preview.line(1), "");
}

}  // namespace
}  // namespace quendrix
