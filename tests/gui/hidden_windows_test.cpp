// SPDX-License-Identifier: MIT
// The five windows that start hidden build their controls when first shown or first
// reached, not before the main window shows; what their creation handlers did is there all
// the same once they are built.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/about_window.h"
#include "links/connection_window.h"
#include "project/effects.h"
#include "services/services.h"
#include "shell/app_icon.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"
#include "widgets/built_on_demand.h"
#include "widgets/directory_list_box.h"
#include "widgets/explorer_button.h"

namespace quendrix {
namespace {

// Notes the first paint of the window it watches, running then first.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(std::function<void()> then) : then_(std::move(then)) {}
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!painted && event->type() == QEvent::Paint) {
            painted = true;
            then_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> then_;
};

using testing_support::SilentBoxes;

// Answers from the event loop, as the system does, or inside a wait.
class PhoneBook : public DialUp {
public:
    PhoneBook() {
        answer_.setSingleShot(true);
        connect(&answer_, &QTimer::timeout, this, [this] { awaitEntries(); });
    }
    void EnumerateEntries() override {
        EntryNames.clear();
        pending_ = true;
        answer_.start(0);
    }
    void awaitEntries() override {
        if (!std::exchange(pending_, false)) return;
        EntryNames = {"Office", "Home line"};
        emit EntriesListed();
    }
    void DialEntry() override {}
    void HangUp() override {}

private:
    QTimer answer_;
    bool pending_ = false;
};

class PhoneBookFactory : public DialUpFactory {
public:
    std::unique_ptr<DialUp> create() override { return std::make_unique<PhoneBook>(); }
};

// The widgets of the window itself, not those of the windows it owns.
int controlsOf(QWidget* window) {
    int count = 0;
    for (const QWidget* child : window->findChildren<QWidget*>())
        if (child->window() == window) ++count;
    return count;
}

class HiddenWindows : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        savedFolder = QDir::currentPath();
        // The program's own folder is the one it starts in.
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        Services installed;
        installed.boxes = &boxes;
        installed.dialUp = &phoneBook;
        installServices(installed);
        application = std::make_unique<Application>();
        application->createWindows();
    }
    void TearDown() override {
        application.reset();
        QDir::setCurrent(savedFolder);
    }

    struct Hidden {
        const char* name;
        QWidget* window;
        std::function<void()> reach;  // the window's accessor
    };
    std::vector<Hidden> hiddenWindows() const {
        Application& a = *application;
        return {
            {"AboutWindow", &a.aboutWindow(), [&a] { a.aboutWindow().buildControls(); }},
            {"connection_window", &a.connectionWindow(),
             [&a] { a.connectionWindow().buildControls(); }},
            {"font_window", &a.fontWindow(), [&a] { a.fontWindow().buildControls(); }},
            {"DirectoryWindow", &a.directoryWindow(),
             [&a] { a.directoryWindow().buildControls(); }},
            {"makeDirectoryWindow", &a.makeDirectoryWindow(),
             [&a] { a.makeDirectoryWindow().buildControls(); }},
        };
    }

    QTemporaryDir folder;
    QString savedFolder;
    SilentBoxes boxes;
    PhoneBookFactory phoneBook;
    std::unique_ptr<Application> application;
};

TEST_F(HiddenWindows, NoneIsBuiltWhenTheMainWindowHasShown) {
    application->showMainWindow();
    QCoreApplication::processEvents();
    MainWindow& main = application->mainWindow();
    // The page shown is there; the page "Slide " waits like the hidden windows.
    EXPECT_TRUE(builtControl<QLineEdit>(main, "A_width_box")->isVisible());
    EXPECT_FALSE(main.slidePageBuilt());
    EXPECT_FALSE(main.htmlPageBuilt());
    const int shownControls = controlsOf(&main);
    for (const Hidden& hidden : hiddenWindows()) {
        SCOPED_TRACE(hidden.name);
        EXPECT_EQ(controlsOf(hidden.window), 0);
        EXPECT_FALSE(hidden.window->isVisible());
    }
    main.ensureSlidePage();
    EXPECT_GT(controlsOf(&main), shownControls);
    EXPECT_GT(controlsOf(&main), 100);
}

// The page "Slide " is built once, when first shown or reached, and then holds what the
// creation handler gave it: the first effect and its parameter panel, its frames shown with
// the page.
TEST_F(HiddenWindows, TheSlidePageIsBuiltOnceWhenShownOrReached) {
    for (bool byShowing : {true, false}) {
        SCOPED_TRACE(byShowing ? "shown" : "reached");
        TearDown();
        SetUp();
        MainWindow& main = application->mainWindow();
        application->showMainWindow();
        QCoreApplication::processEvents();
        ASSERT_FALSE(main.slidePageBuilt());
        if (byShowing)
            builtControl<QTabWidget>(main, "PageControl1")
                ->setCurrentWidget(builtControl<QWidget>(main, "tabsheet2"));
        else
            main.ensureSlidePage();
        ASSERT_TRUE(main.slidePageBuilt());
        const int built = controlsOf(&main);
        main.ensureSlidePage();
        builtControl<QTabWidget>(main, "PageControl1")
            ->setCurrentWidget(builtControl<QWidget>(main, "tabsheet2"));
        EXPECT_EQ(controlsOf(&main), built);
        EXPECT_EQ(builtControl<QComboBox>(main, "S_effectType")->currentIndex(), 0);
        const TEffectInfo& first = EffectCatalogue().front();
        for (std::size_t i = 0; i < ParamEditNames.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const bool used = first.Enabled[i];
            auto* label = builtControl<QLabel>(main, ParamLabelNames[i]);
            auto* edit = builtControl<QLineEdit>(main, ParamEditNames[i]);
            EXPECT_EQ(label->isHidden(), !used);
            // Disabled with the window until the start-up step; the effect's own choice.
            EXPECT_FALSE(edit->isEnabled());
            EXPECT_EQ(edit->testAttribute(Qt::WA_ForceDisabled), !used);
            if (used) {
                EXPECT_EQ(label->text().toStdString(), std::string(first.Labels[i]));
            }
        }
        EXPECT_EQ(builtControl<QLabel>(main, "display_num")->text(), "1");
        EXPECT_EQ(builtControl<QLineEdit>(main, "color_label")->text(), "Black");
        for (const char* frame : {"GroupBox1", "Parameter_Group", "General_group2", "color_group"})
            EXPECT_EQ(builtControl<QWidget>(main, frame)->isVisible(),
                      builtControl<QWidget>(main, "tabsheet2")->isVisible());
    }
}

TEST_F(HiddenWindows, EachIsBuiltOnceWhenShownOrReached) {
    for (bool byShowing : {true, false}) {
        if (!byShowing) {
            TearDown();
            SetUp();
        }
        for (const Hidden& hidden : hiddenWindows()) {
            SCOPED_TRACE(std::string(hidden.name) + (byShowing ? " shown" : " reached"));
            if (byShowing)
                hidden.window->show();
            else
                hidden.reach();
            const int built = controlsOf(hidden.window);
            EXPECT_GT(built, 0);
            // Showing it again, or reaching it, builds nothing more.
            hidden.window->hide();
            hidden.window->show();
            hidden.reach();
            EXPECT_EQ(controlsOf(hidden.window), built);
            hidden.window->hide();
        }
    }
}

TEST_F(HiddenWindows, CreationHandlersTookEffectBeforeTheBuild) {
    // The program's folder is known at once, from the folder the list opens.
    EXPECT_EQ(application->state().programDir, DirectoryListBox::startNativeFolder());
    EXPECT_EQ(controlsOf(&application->directoryWindow()), 0);

    DirectoryWindow& directory = application->directoryWindow();
    auto* folders = control<DirectoryListBox>(directory, "DirectoryListBox1");
    EXPECT_EQ(folders->nativeFolder(), application->state().programDir);
    EXPECT_EQ(folders->folder(), DirectoryListBox::startFolder());
    // Built hidden, shown again by the creation handler.
    EXPECT_FALSE(control<QPushButton>(directory, "Button1")->isHidden());
}

TEST_F(HiddenWindows, TheConnectionListIsFilledOnceWhetherTheAnswerComesBeforeOrAfterTheBuild) {
    for (bool answerFirst : {true, false}) {
        SCOPED_TRACE(answerFirst ? "answer, then build" : "build, then answer");
        TearDown();
        SetUp();
        ConnectionWindow* window = &application->connectionWindow();
        if (answerFirst) {
            QCoreApplication::processEvents();
            // The answer waits for the list; it builds nothing.
            EXPECT_EQ(controlsOf(window), 0);
        }
        window->buildControls();
        auto* entries = builtControl<QListWidget>(*window, "ListBox1");
        if (!answerFirst) {
            EXPECT_EQ(entries->count(), 0);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(entries->count(), 2);
        EXPECT_EQ(entries->item(0)->text(), "Office");
        EXPECT_EQ(entries->item(1)->text(), "Home line");
        EXPECT_EQ(entries->currentRow(), -1);
        // Nothing is added later, however often the window is shown or reached.
        window->show();
        window->hide();
        window->buildControls();
        QCoreApplication::processEvents();
        EXPECT_EQ(entries->count(), 2);
    }
}

TEST_F(HiddenWindows, TheFirstShowStartsFromTheBuiltState) {
    // The start-up step shows the dialog and hides Cancel in one go.
    application->directoryWindow().show();
    control<QPushButton>(application->directoryWindow(), "Button1")->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(application->directoryWindow().isVisible());
    EXPECT_TRUE(control<QPushButton>(application->directoryWindow(), "Button1")->isHidden());
    EXPECT_TRUE(control<QPushButton>(application->directoryWindow(), "Button2")->isVisible());
}

// The first widget after from in the keyboard's chain that Tab stops at.
QWidget* nextTabStop(QWidget* from) {
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) != 0) return next;
    return from;
}

// The page "HTML" is built once, when first shown or reached (by the preview's writer among
// others), with the preview box at the end of the keyboard's chain, after the fields of the
// page "Slide " whichever of the two pages came first.
TEST_F(HiddenWindows, TheHtmlPageIsBuiltOnceWhenShownOrReached) {
    enum class Way { Shown, Reached, AfterTheSlidePage, BeforeTheSlidePage };
    for (const Way way :
         {Way::Shown, Way::Reached, Way::AfterTheSlidePage, Way::BeforeTheSlidePage}) {
        SCOPED_TRACE(static_cast<int>(way));
        TearDown();
        SetUp();
        MainWindow& main = application->mainWindow();
        application->showMainWindow();
        QCoreApplication::processEvents();
        ASSERT_FALSE(main.htmlPageBuilt());
        if (way == Way::AfterTheSlidePage) main.ensureSlidePage();
        if (way == Way::Shown)
            builtControl<QTabWidget>(main, "PageControl1")
                ->setCurrentWidget(builtControl<QWidget>(main, "TabSheet3"));
        else
            main.ensureHtmlPage();
        ASSERT_TRUE(main.htmlPageBuilt());
        if (way == Way::BeforeTheSlidePage) main.ensureSlidePage();
        const int built = controlsOf(&main);
        main.ensureHtmlPage();
        builtControl<QTabWidget>(main, "PageControl1")
            ->setCurrentWidget(builtControl<QWidget>(main, "TabSheet3"));
        EXPECT_EQ(controlsOf(&main), built);
        for (const char* name : {"Label9", "ExplorerButton3", "ExplorerButton4", "html_box"}) {
            SCOPED_TRACE(name);
            QWidget* shown = builtControl<QWidget>(main, name);
            EXPECT_EQ(shown->parentWidget(), builtControl<QWidget>(main, "TabSheet3"));
            EXPECT_TRUE(shown->isVisible());
        }
        auto* box = builtControl<QPlainTextEdit>(main, "html_box");
        EXPECT_FALSE(box->accessibleName().isEmpty());
        // After the last button of the page before it, and before the page's own buttons.
        QWidget* before = main.slidePageBuilt() ? builtControl<QWidget>(main, "ExplorerButton10")
                                                : builtControl<QWidget>(main, "ExplorerButton7");
        EXPECT_EQ(nextTabStop(before), static_cast<QWidget*>(box));
        EXPECT_EQ(nextTabStop(box), builtControl<QWidget>(main, "ExplorerButton3"));
        // The preview writes into the page's box.
        HtmlBoxLines preview(box);
        preview.append("line one");
        preview.flush();
        EXPECT_EQ(box->toPlainText(), "line one");
    }
}

// The program's icon waits for the main window's first paint: a window system asks for
// every size of it as a window takes it. Then it is every window's, the hidden ones' too.
TEST_F(HiddenWindows, TheProgramIconComesOnceTheMainWindowHasPainted) {
    QApplication::setWindowIcon(QIcon());
    MainWindow& main = application->mainWindow();
    bool iconAtFirstPaint = true;
    PaintWatch watch(
        [&iconAtFirstPaint] { iconAtFirstPaint = !QApplication::windowIcon().isNull(); });
    main.installEventFilter(&watch);
    application->showMainWindow();
    EXPECT_TRUE(QApplication::windowIcon().isNull());
    ASSERT_TRUE(QTest::qWaitFor([&watch] { return watch.painted; }));
    EXPECT_FALSE(iconAtFirstPaint);
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), programIcon().availableSizes());
    for (QWidget* window : std::initializer_list<QWidget*>{&main, &application->fontWindow(),
                                                           &application->aboutWindow()})
        EXPECT_EQ(window->windowIcon().pixmap(32).toImage(), programIcon().pixmap(32).toImage());
    main.removeEventFilter(&watch);
}

TEST_F(HiddenWindows, TheStyleIsWrappedOnceHoweverOftenWindowsAreMade) {
    const QStyle* wrapped = QApplication::style();
    TearDown();
    SetUp();
    EXPECT_EQ(QApplication::style(), wrapped);
}

TEST(BuiltOnDemand, WritesWaitForTheBuildAndKeepTheirOrder) {
    struct Case {
        const char* name;
        int writesBefore;
        int writesAfter;
    };
    const Case cases[] = {
        {"none", 0, 0}, {"before only", 3, 0}, {"after only", 0, 2}, {"both", 2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuiltOnDemand controls;
        std::vector<std::string> log;
        for (int i = 0; i < c.writesBefore; ++i)
            controls.write([&log, i] { log.push_back("write " + std::to_string(i)); });
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(controls.built());
        controls.build([&log] { log.emplace_back("layout"); });
        controls.build([&log] { log.emplace_back("layout again"); });
        EXPECT_TRUE(controls.built());
        for (int i = 0; i < c.writesAfter; ++i) {
            controls.write([&log, i] { log.push_back("late " + std::to_string(i)); });
            ASSERT_EQ(log.back(), "late " + std::to_string(i));
        }
        std::vector<std::string> expected{"layout"};
        for (int i = 0; i < c.writesBefore; ++i) expected.push_back("write " + std::to_string(i));
        for (int i = 0; i < c.writesAfter; ++i) expected.push_back("late " + std::to_string(i));
        EXPECT_EQ(log, expected);
    }
}

TEST(BuiltOnDemand, AWriteThatReachesTheControlsDuringTheBuildFindsThemBuilt) {
    BuiltOnDemand controls;
    std::vector<std::string> log;
    controls.write([&] {
        log.emplace_back("waited");
        // A handler run by a waiting write may reach the accessor again.
        controls.write([&log] { log.emplace_back("nested"); });
    });
    controls.build([&log] { log.emplace_back("layout"); });
    EXPECT_EQ(log, (std::vector<std::string>{"layout", "waited", "nested"}));
}

}  // namespace
}  // namespace quendrix
