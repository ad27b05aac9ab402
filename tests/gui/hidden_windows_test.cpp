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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/link_windows.h"
#include "project/effects.h"
#include "services/services.h"
#include "shell/app_icon.h"
#include "shell/application.h"
#include "shell/built_on_demand.h"
#include "shell/main_window.h"
#include "test_windows.h"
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
            {"AboutWindow", a.AboutWindow, [&a] { a.AboutWindow->ui(); }},
            {"connection_window", a.connection_window, [&a] { a.connection_window->ui(); }},
            {"font_window", a.font_window, [&a] { a.font_window->ui(); }},
            {"DirectoryWindow", a.DirectoryWindow, [&a] { a.DirectoryWindow->ui(); }},
            {"makeDirectoryWindow", a.makeDirectoryWindow, [&a] { a.makeDirectoryWindow->ui(); }},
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
    Tmain_window& main = *application->main_window;
    // The page shown is there; the page "Slide " waits like the hidden windows.
    EXPECT_TRUE(main.A_width_box->isVisible());
    EXPECT_FALSE(main.slidePageBuilt());
    EXPECT_FALSE(main.htmlPageBuilt());
    const int shownControls = controlsOf(&main);
    for (const Hidden& hidden : hiddenWindows()) {
        SCOPED_TRACE(hidden.name);
        EXPECT_EQ(controlsOf(hidden.window), 0);
        EXPECT_FALSE(hidden.window->isVisible());
    }
    main.slidePage();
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
        Tmain_window& main = *application->main_window;
        application->showMainWindow();
        QCoreApplication::processEvents();
        ASSERT_FALSE(main.slidePageBuilt());
        if (byShowing)
            main.PageControl1->setCurrentWidget(main.tabsheet2);
        else
            main.slidePage();
        ASSERT_TRUE(main.slidePageBuilt());
        const SlidePageControls& page = main.slidePage();
        const int built = controlsOf(&main);
        main.slidePage();
        main.PageControl1->setCurrentWidget(main.tabsheet2);
        EXPECT_EQ(controlsOf(&main), built);
        EXPECT_EQ(page.S_effectType->currentIndex(), 0);
        const TEffectInfo& first = EffectCatalogue().front();
        for (std::size_t i = 0; i < page.ParamLabels.size(); ++i) {
            SCOPED_TRACE(i + 1);
            const bool used = first.Enabled[i];
            EXPECT_EQ(page.ParamLabels[i]->isHidden(), !used);
            // Disabled with the window until the start-up step; the effect's own choice.
            EXPECT_FALSE(page.ParamEdits[i]->isEnabled());
            EXPECT_EQ(page.ParamEdits[i]->testAttribute(Qt::WA_ForceDisabled), !used);
            if (used) {
                EXPECT_EQ(page.ParamLabels[i]->text().toStdString(), std::string(first.Labels[i]));
            }
        }
        EXPECT_EQ(page.display_num->text(), "1");
        EXPECT_EQ(page.color_label->text(), "Black");
        for (QWidget* frame :
             {static_cast<QWidget*>(page.GroupBox1), static_cast<QWidget*>(page.Parameter_Group),
              static_cast<QWidget*>(page.General_group2), static_cast<QWidget*>(page.color_group)})
            EXPECT_EQ(frame->isVisible(), main.tabsheet2->isVisible());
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
    EXPECT_EQ(application->ProgramDir, DirectoryListBox::startNativeFolder());
    EXPECT_EQ(controlsOf(application->DirectoryWindow), 0);

    const DirectoryWindowControls& directory = application->DirectoryWindow->ui();
    EXPECT_EQ(directory.DirectoryListBox1->nativeFolder(), application->ProgramDir);
    EXPECT_EQ(directory.DirectoryListBox1->folder(), DirectoryListBox::startFolder());
    // Built hidden, shown again by the creation handler.
    EXPECT_FALSE(directory.Button1->isHidden());
}

TEST_F(HiddenWindows, TheConnectionListIsFilledOnceWhetherTheAnswerComesBeforeOrAfterTheBuild) {
    for (bool answerFirst : {true, false}) {
        SCOPED_TRACE(answerFirst ? "answer, then build" : "build, then answer");
        TearDown();
        SetUp();
        Tconnection_window* window = application->connection_window;
        if (answerFirst) {
            QCoreApplication::processEvents();
            // The answer waits for the list; it builds nothing.
            EXPECT_EQ(controlsOf(window), 0);
        }
        const ConnectionWindowControls& connection = window->ui();
        if (!answerFirst) {
            EXPECT_EQ(connection.ListBox1->count(), 0);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(connection.ListBox1->count(), 2);
        EXPECT_EQ(connection.ListBox1->item(0)->text(), "Office");
        EXPECT_EQ(connection.ListBox1->item(1)->text(), "Home line");
        EXPECT_EQ(connection.ListBox1->currentRow(), -1);
        // Nothing is added later, however often the window is shown or reached.
        window->show();
        window->hide();
        window->ui();
        QCoreApplication::processEvents();
        EXPECT_EQ(connection.ListBox1->count(), 2);
    }
}

TEST_F(HiddenWindows, TheFirstShowStartsFromTheBuiltState) {
    // The start-up step shows the dialog and hides Cancel in one go.
    application->DirectoryWindow->show();
    application->DirectoryWindow->ui().Button1->hide();
    QCoreApplication::processEvents();
    EXPECT_TRUE(application->DirectoryWindow->isVisible());
    EXPECT_TRUE(application->DirectoryWindow->ui().Button1->isHidden());
    EXPECT_TRUE(application->DirectoryWindow->ui().Button2->isVisible());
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
        Tmain_window& main = *application->main_window;
        application->showMainWindow();
        QCoreApplication::processEvents();
        ASSERT_FALSE(main.htmlPageBuilt());
        if (way == Way::AfterTheSlidePage) main.slidePage();
        if (way == Way::Shown)
            main.PageControl1->setCurrentWidget(main.TabSheet3);
        else
            main.preview().clear();
        ASSERT_TRUE(main.htmlPageBuilt());
        if (way == Way::BeforeTheSlidePage) main.slidePage();
        const HtmlPageControls& page = main.htmlPage();
        const int built = controlsOf(&main);
        main.htmlPage();
        main.PageControl1->setCurrentWidget(main.TabSheet3);
        EXPECT_EQ(controlsOf(&main), built);
        for (QWidget* control : std::initializer_list<QWidget*>{
                 page.Label9, page.ExplorerButton3, page.ExplorerButton4, page.html_box}) {
            SCOPED_TRACE(control->objectName().toStdString());
            EXPECT_EQ(control->parentWidget(), main.TabSheet3);
            EXPECT_TRUE(control->isVisible());
        }
        EXPECT_FALSE(page.html_box->accessibleName().isEmpty());
        QWidget* before = main.slidePageBuilt() ? main.slidePage().color_label : main.A_text;
        EXPECT_EQ(nextTabStop(before), static_cast<QWidget*>(page.html_box));
        // The preview writes into the page's box.
        main.preview().append("line one");
        main.preview().flush();
        EXPECT_EQ(page.html_box->toPlainText(), "line one");
    }
}

// The program's icon waits for the main window's first paint: a window system asks for
// every size of it as a window takes it. Then it is every window's, the hidden ones' too.
TEST_F(HiddenWindows, TheProgramIconComesOnceTheMainWindowHasPainted) {
    QApplication::setWindowIcon(QIcon());
    Tmain_window& main = *application->main_window;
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
    for (QWidget* window :
         std::initializer_list<QWidget*>{&main, application->font_window, application->AboutWindow})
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
