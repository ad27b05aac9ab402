// SPDX-License-Identifier: MIT
// The program worked from the keyboard alone, with real focus and key presses on the real
// windows: Tab goes through every field, swatch and button in order, page by page and then
// the command column; each shortcut runs its command; Escape closes each dialog and Enter
// in Directory Name is Ok; each window opens with the focus in its first field or list; a
// test run whose page cannot be opened brings the program back before the error box.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "test_windows.h"
#include "widgets/directory_list_box.h"
#include "widgets/handler_guard.h"

namespace quendrix {
namespace {

using testing_support::RecordingBoxes;

// Counts each request for a file name and answers with none, so a command that asks goes no
// further with a file and no real dialog blocks the run. The counts add up over a whole test.
class RecordingDialogs : public FileDialogs {
public:
    std::optional<std::string> openFile(QWidget*, const FileDialogSettings&) override {
        ++opened;
        return std::nullopt;
    }
    std::optional<std::string> saveFile(QWidget*, const FileDialogSettings&) override {
        ++saved;
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> openFiles(QWidget*,
                                                      const FileDialogSettings&) override {
        ++openedMany;
        return std::nullopt;
    }
    int opened = 0;
    int saved = 0;
    int openedMany = 0;
};

// Notes each target instead of starting a program. A test that wants a failure sets outcome before
// the command runs, as the answer is read at the moment of the call.
class RecordingShell : public Shell {
public:
    OpenOutcome open(const std::string& target) override {
        opened.push_back(target);
        return outcome;
    }
    std::vector<std::string> opened;
    OpenOutcome outcome = OpenOutcome::Opened;
};

// Boxes that also note whether the main window was down on the task bar as each showed.
class WatchingBoxes : public RecordingBoxes {
public:
    // The state is noted before the base class records the box, so entry n tells how the main
    // window stood when error box n came up. With main still null the entry is false.
    void error(const QString& caption, const QString& text) override {
        mainWasMinimized.push_back(main && main->isMinimized());
        RecordingBoxes::error(caption, text);
    }
    // Not owned. SetUp fills it in once the windows exist.
    QWidget* main = nullptr;
    std::vector<bool> mainWasMinimized;
};

// Each test gets a fresh set of windows, doubles and an empty folder. The doubles stand before
// application so that they outlive the windows, which reach them through the installed services by
// plain pointer.
class Keyboard : public ::testing::Test {
protected:
    WatchingBoxes boxes;
    RecordingDialogs dialogs;
    RecordingShell shell;
    QTemporaryDir folder;
    std::unique_ptr<Application> application;

    void SetUp() override {
        application = testing_support::buildWindows(boxes);
        // Works on a copy of the services already installed, so that only the dialogs and the
        // shell are replaced and the rest stays as buildWindows left it.
        Services installed = services();
        installed.dialogs = &dialogs;
        installed.shell = &shell;
        installServices(installed);
        boxes.main = &main();
        main().show();
        // The start-up step; its Working directory window is put away for the main window.
        tick(control<QTimer>(main(), "Timer1"));
        // Its activation comes from the window system a moment later: taken first.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&application->directoryWindow()));
        application->directoryWindow().hide();
        // Pages made by a test land in the temporary folder, which is where the tests look for
        // them. The path is kept in the file system's own encoding, not as a QString.
        application->state().workingDir = QFile::encodeName(folder.path()).toStdString();
        activate(&main());
    }
    void TearDown() override { application.reset(); }

    MainWindow& main() { return application->mainWindow(); }

    // Focus and key presses need an active window, since Qt reports no focus widget without one.
    // The ASSERT leaves this function only: a calling test runs on with the failure recorded.
    static void activate(QWidget* window) {
        window->show();
        window->raise();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // The names of the controls Tab reaches from the one with this name, until it comes back.
    static std::string tabRound(QWidget* start) {
        // The start gets the focus but is not in the result, which is why the expected lists begin
        // with the control after it.
        start->setFocus(Qt::TabFocusReason);
        QStringList reached;
        // The limit ends the round if the chain never returns to the start. The longest round
        // expected here is the second page's, with 25 stops of its own and 5 from CommandColumn,
        // so 60 leaves ample room.
        for (int i = 0; i < 60; ++i) {
            // Each press goes to whatever has the focus now, so every step starts where the last
            // one landed.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (now == nullptr || now == start) break;
            reached << now->objectName();
        }
        return reached.join(QLatin1Char(' ')).toStdString();
    }
};

// The leading space lets it be added straight to a page's own list. The last name is the one Qt
// gives the tab bar inside a QTabWidget; after it the round is back at the page's first field.
const std::string CommandColumn =
    " ExplorerButton6 ExplorerButton5 ExplorerButton9 ExplorerButton8 qt_tabwidget_tabbar";

TEST_F(Keyboard, TabGoesThroughEachPagesFieldsThenItsButtonsThenTheCommandColumn) {
    auto* pages = control<QTabWidget>(main(), "PageControl1");
    EXPECT_EQ(tabRound(control(main(), "A_width_box")),
              "A_height_box A_numSlides_box A_slideRate_box A_linkTo html_title A_alignment_box "
              "No_Text_Check scroll_speedBox A_text ExplorerButton7" +
                  CommandColumn);

    // Tab passes over widgets that are not visible, so the page must be the current one before its
    // round is taken.
    pages->setCurrentIndex(1);
    // The first effect uses two parameters: the disabled fields are passed over.
    EXPECT_EQ(tabRound(control(main(), "S_frameRate")),
              "S_numFrames S_bkImage S_effectType S_param1 S_param2 color_label Image2 Image11 "
              "Image9 Image8 Image6 Image5 Image1 Image16 Image14 Image4 Image3 Image12 Image10 "
              "Image13 Image7 Image15 ExplorerButton1 ExplorerButton2 ExplorerButton10" +
                  CommandColumn);

    // The shortest round: two buttons of the page, then the five stops of the command column.
    pages->setCurrentIndex(2);
    EXPECT_EQ(tabRound(control(main(), "html_box")),
              "ExplorerButton3 ExplorerButton4" + CommandColumn);
}

TEST_F(Keyboard, TheButtonsAndSwatchesAreFocusableToAssistiveTools) {
    for (const char* name :
         {"ExplorerButton6", "ExplorerButton1", "ExplorerButton10", "Image2", "ExplorerButton3"}) {
        // Asks through Qt's accessibility layer, the way a screen reader sees the control, so a
        // focus policy that is not reported there would fail here.
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(control(main(), name));
        ASSERT_NE(accessible, nullptr) << name;
        EXPECT_TRUE(accessible->state().focusable) << name;
    }
}

TEST_F(Keyboard, KeysWorkTheButtonsAndSwatchesThatHaveTheFocus) {
    control<QTabWidget>(main(), "PageControl1")->setCurrentIndex(1);
    QWidget* swatch = control(main(), "Image2");
    swatch->setFocus(Qt::TabFocusReason);
    // The swatches form two rows of eight in Tab order. Right goes from Image2, the first, to
    // Image11, the second; Down then adds eight, which gives the tenth, Image4.
    QTest::keyClick(swatch, Qt::Key_Right);
    QWidget* next = control(main(), "Image11");
    EXPECT_EQ(QApplication::focusWidget(), next);
    QTest::keyClick(next, Qt::Key_Down);
    QWidget* below = control(main(), "Image4");  // Fuchsia, the colour under Purple
    EXPECT_EQ(QApplication::focusWidget(), below);
    // Space picks the swatch that has the focus. Both the field on the page and the project's
    // entry for slide 1 must change, the entry holding the number as text.
    QTest::keyClick(below, Qt::Key_Space);
    EXPECT_EQ(control<QLineEdit>(main(), "color_label")->text(), "Fuchsia");
    EXPECT_EQ(application->state().project.SlideTable[1].Color, "10");

    QWidget* makePage = control(main(), "ExplorerButton6");
    makePage->setFocus(Qt::TabFocusReason);
    QTest::keyClick(makePage, Qt::Key_Return);
    EXPECT_TRUE(QFile::exists(folder.filePath("Sample .htm")));
}

TEST_F(Keyboard, EachShortcutRunsItsCommandAndIsNamedInItsMenu) {
    // Keys go to the focused control, as they would for a user, or to the main window when nothing
    // has the focus.
    const auto press = [this](const QKeySequence& keys) {
        QTest::keySequence(QApplication::focusWidget() ? QApplication::focusWidget() : &main(),
                           keys);
    };
    // Starting in a text field shows that the shortcuts work while a control that handles keys
    // itself has the focus.
    control(main(), "A_width_box")->setFocus(Qt::TabFocusReason);

    press(QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_TRUE(QFile::exists(folder.filePath("Sample .htm")));

    // Save asks for a name here just as Save As does, and gets none. The counter runs on over both
    // commands, hence 1 and then 2.
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(dialogs.saved, 1);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    EXPECT_EQ(dialogs.saved, 2);

    press(QKeySequence(Qt::Key_F1));
    // Must stop the test on failure, because back() on an empty vector is undefined.
    ASSERT_EQ(shell.opened.size(), 1U);
    EXPECT_EQ(shell.opened.back(), application->state().programDir + "/Quendrix Help.htm");

    // Previous and Next move within the count the move collects.
    setTextFromCode(control<QLineEdit>(main(), "A_numSlides_box"), "2");
    press(QKeySequence(Qt::ALT | Qt::Key_Right));
    EXPECT_EQ(control<QLabel>(main(), "display_num")->text(), "2");
    press(QKeySequence(Qt::ALT | Qt::Key_Left));
    EXPECT_EQ(control<QLabel>(main(), "display_num")->text(), "1");

    // The spy only counts the request to end, so the windows are still there for the F5 step
    // below.
    QSignalSpy ending(&main(), &MainWindow::endRequested);
    press(QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(ending.count(), 1);

    // F5 last: the program goes down on the task bar for the browser.
    press(QKeySequence(Qt::Key_F5));
    // Checked before Timer3 fires: the command has only started the timer and minimized the
    // window.
    EXPECT_TRUE(control<QTimer>(main(), "Timer3")->isActive());
    EXPECT_TRUE(main().isMinimized());

    const std::vector<std::pair<const char*, QKeySequence>> menu = {
        {"Help2", QKeySequence(Qt::Key_F1)},
        {"Save1", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"SaveAs1", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"Exit1", QKeySequence(Qt::CTRL | Qt::Key_Q)},
    };
    for (const auto& [name, keys] : menu)
        EXPECT_EQ(control<QAction>(main(), name)->shortcut(), keys) << name;
    // The ampersand marks the H as the menu's access key, so Alt+H opens it.
    EXPECT_EQ(control<QMenu>(main(), "Help1")->title(), "&Help");
}

TEST_F(Keyboard, AShortcutDoesNothingWhileTheWindowIsDisabled) {
    // The folder is new for each test, so a missing page can only mean that the command did not
    // run.
    main().setEnabled(false);
    QTest::keySequence(&main(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_FALSE(QFile::exists(folder.filePath("Sample .htm")));
}

TEST_F(Keyboard, EachDialogOpensWithTheFocusInItsFirstFieldAndEscapeClosesIt) {
    struct Dialog {
        QWidget* window;
        const char* first;
    };
    // This local array hides the fixture's member of the same name; the file dialogs are not
    // needed in this test.
    const Dialog dialogs[] = {
        {&application->aboutWindow(), "Label2"},
        {&application->makeDirectoryWindow(), "Dir_name_box"},
        {&application->directoryWindow(), "DirectoryListBox1"},
        {&application->connectionWindow(), "edit1"},
        {&application->fontWindow(), "fntsize"},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.window->objectName().toStdString());
        for (int round = 0; round < 2; ++round) {
            activate(dialog.window);
            QWidget* first = control(*dialog.window, dialog.first);
            EXPECT_EQ(QApplication::focusWidget(), first) << round;
            // Tab away, so that the second round shows that each opening starts anew.
            QTest::keyClick(first, Qt::Key_Tab);
            // Sent to the control Tab moved to, so Escape has to close the window from there and
            // not just from its first field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(dialog.window->isVisible()) << round;
        }
    }
}

TEST_F(Keyboard, EscapeInTheFontWindowIsItsCancel) {
    FontWindow& font = application->fontWindow();
    activate(&font);
    // Changes both a style and the size first, so that the stored "0" and "24" below prove that
    // Escape dropped the edits rather than that there were none.
    control<QRadioButton>(font, "bold")->setChecked(true);
    QTest::keyClicks(control<QComboBox>(font, "fntsize")->lineEdit(), "36");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(font.isVisible());
    EXPECT_EQ(application->state().project.Settings.FontStyle, "0");
    EXPECT_EQ(application->state().project.Settings.FontSize, "24");
}

TEST_F(Keyboard, EnterInDirectoryNameIsOkAndSetDirectoryPutsTheFocusInTheFolders) {
    control<QAbstractButton>(main(), "ExplorerButton9")->click();
    DirectoryWindow& directory = application->directoryWindow();
    ASSERT_TRUE(directory.isVisible());
    activate(&directory);
    auto* folders = control<DirectoryListBox>(directory, "DirectoryListBox1");
    EXPECT_EQ(QApplication::focusWidget(), folders);
    // Opens the temporary folder in the list, so that the directory named further down is made
    // there and not in the program's own folder.
    folders->openNativeFolder(QFile::encodeName(folder.path()).toStdString());
    // Set Directory again while the window is open: the focus goes back to the folders.
    control(directory, "DriveComboBox1")->setFocus(Qt::TabFocusReason);
    control<QAbstractButton>(main(), "ExplorerButton9")->click();
    activate(&directory);
    EXPECT_EQ(QApplication::focusWidget(), folders);

    MakeDirectoryWindow& name = application->makeDirectoryWindow();
    activate(&name);
    auto* field = control<QLineEdit>(name, "Dir_name_box");
    field->setText("site");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(QDir(folder.filePath("site")).exists());
    // Compares the whole list, so a second information box would fail the test as well. The
    // working directory then moves from the temporary folder to the new "site" inside it.
    EXPECT_EQ(boxes.texts(testing_support::BoxShown::Kind::Information),
              QStringList{"New directory created"});
    EXPECT_EQ(application->state().workingDir,
              QFile::encodeName(folder.filePath("site")).toStdString());
    EXPECT_FALSE(name.isVisible());
}

TEST_F(Keyboard, AFailedTestRunBringsTheProgramBackBeforeTheErrorBox) {
    shell.outcome = OpenOutcome::NoProgram;
    control<QAbstractButton>(main(), "ExplorerButton5")->click();
    ASSERT_TRUE(main().isMinimized());
    // Fires the timer by hand instead of waiting for it. The page is opened in this step, the
    // shell answers NoProgram, and the error box follows.
    tick(control<QTimer>(main(), "Timer3"));
    ASSERT_EQ(boxes.mainWasMinimized.size(), 1U);
    // This is the check on the order: the value was taken as the box came up. The two checks below
    // would also pass if the window came back only after the box.
    EXPECT_FALSE(boxes.mainWasMinimized.front());
    EXPECT_FALSE(main().isMinimized());
    EXPECT_TRUE(main().isVisible());
}

}  // namespace
}  // namespace quendrix
