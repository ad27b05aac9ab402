// SPDX-License-Identifier: MIT
// Long work off the window thread, on real widgets: the windows paint while it runs, a click,
// a key or a shortcut sent meanwhile reaches nothing, a progress window comes past half a
// second and says what the work told it, and the work's error comes back to the caller.
#include "services/background_work.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "services/services.h"
#include "widgets/handler_guard.h"
#include "widgets/up_down.h"

namespace quendrix {
namespace {

using namespace std::chrono_literals;

class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A window with a button, a field, a shortcut and a canvas, shown and exposed.
struct TestWindow {
    QWidget top;
    QPushButton* button = new QPushButton(QStringLiteral("Press"), &top);
    QLineEdit* edit = new QLineEdit(&top);
    PaintCounter* canvas = new PaintCounter;
    QAction* shortcut = new QAction(&top);
    int clicks = 0;
    int shortcuts = 0;

    TestWindow() {
        auto* layout = new QVBoxLayout(&top);
        layout->addWidget(button);
        layout->addWidget(edit);
        canvas->setMinimumSize(40, 40);
        layout->addWidget(canvas);
        shortcut->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
        top.addAction(shortcut);
        QObject::connect(button, &QPushButton::clicked, &top, [this] { ++clicks; });
        QObject::connect(shortcut, &QAction::triggered, &top, [this] { ++shortcuts; });
        top.setWindowTitle(QStringLiteral("Quendrix "));
        top.show();
        top.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&top));
        edit->setFocus();
    }

    // As the user does it: through the window, as the desktop hands events to the program.
    void clickButton() {
        QTest::mouseClick(top.windowHandle(), Qt::LeftButton, {},
                          button->mapTo(&top, button->rect().center()));
    }
    void typeAndPressShortcut() {
        edit->setFocus();
        QTest::keyClick(top.windowHandle(), Qt::Key_A);
        QTest::keyClick(top.windowHandle(), Qt::Key_M, Qt::ControlModifier);
    }
};

// Work that lasts until the test lets it end, or 10 s at most.
struct HeldWork {
    std::atomic<bool> released{false};
    void waitForRelease() const {
        for (int i = 0; i < 1000 && !released; ++i) std::this_thread::sleep_for(10ms);
    }
};

// Runs `during` on the window thread `ms` after the work has started.
void at(int ms, const std::function<void()>& during) {
    QTimer::singleShot(ms, qApp, during);
}

QWidget* shownProgressWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QStringLiteral("progress_window") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

TEST(BackgroundWork, RunsOffTheWindowThreadWhileTheWindowsPaintAndTakeNoInput) {
    TestWindow window;
    HeldWork held;
    std::thread::id workThread;
    int paintsBefore = 0;
    int paintsDuring = 0;
    at(50, [&] {
        window.clickButton();
        window.typeAndPressShortcut();
        paintsBefore = window.canvas->paints;
        window.canvas->update();
    });
    at(400, [&] {
        paintsDuring = window.canvas->paints;
        window.clickButton();
        held.released = true;
    });
    runWhileWaiting(&window.top, [&](Progress&) {
        workThread = std::this_thread::get_id();
        held.waitForRelease();
    });
    QTest::qWait(100);

    EXPECT_NE(workThread, std::this_thread::get_id());
    EXPECT_GT(paintsDuring, paintsBefore) << "no paint while the work ran";
    EXPECT_EQ(window.clicks, 0);
    EXPECT_EQ(window.edit->text(), QString());
    EXPECT_EQ(window.shortcuts, 0);

    // Nothing was kept for later, and the windows take input again.
    window.clickButton();
    window.typeAndPressShortcut();
    EXPECT_EQ(window.clicks, 1);
    EXPECT_EQ(window.edit->text(), QStringLiteral("a"));
    EXPECT_EQ(window.shortcuts, 1);
}

TEST(BackgroundWork, PastHalfASecondAWindowSaysWhatIsUnderWay) {
    TestWindow window;
    HeldWork held;
    bool shownEarly = true;
    QString said;
    QWidget* over = nullptr;
    QString title;
    at(200, [&] { shownEarly = shownProgressWindow() != nullptr; });
    // Looked for until it comes, for 5 s at most.
    std::function<void(int)> lookFor = [&](int tries) {
        if (QWidget* progress = shownProgressWindow(); progress != nullptr) {
            // The text is read after the window's next refresh.
            QTest::qWait(250);
            said = progress->findChild<QLabel*>(QStringLiteral("progress_text"))->text();
            over = progress->parentWidget();
            title = progress->windowTitle();
            held.released = true;
        } else if (tries > 0) {
            at(50, [&, tries] { lookFor(tries - 1); });
        } else {
            held.released = true;
        }
    };
    at(300, [&] { lookFor(100); });
    runWhileWaiting(&window.top, [&](Progress& progress) {
        progress.count(11, 254, Pictures);
        progress.count(12, 254, Pictures);
        held.waitForRelease();
    });

    EXPECT_FALSE(shownEarly) << "a window before half a second";
    EXPECT_EQ(said, QStringLiteral("12 of 254 pictures"));
    EXPECT_EQ(over, &window.top);
    EXPECT_EQ(title, QStringLiteral("Quendrix "));
    EXPECT_EQ(shownProgressWindow(), nullptr) << "the window outlived the work";
}

TEST(BackgroundWork, QuickWorkShowsNoWindow) {
    TestWindow window;
    struct ShowWatch : QObject {
        int shown = 0;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Show &&
                watched->objectName() == QStringLiteral("progress_window"))
                ++shown;
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    bool ran = false;
    runWhileWaiting(&window.top, [&](Progress& progress) {
        progress.count(1, 2, ClassFiles);
        std::this_thread::sleep_for(50ms);
        ran = true;
    });
    QTest::qWait(600);
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(ran);
    EXPECT_EQ(watch.shown, 0);
}

TEST(BackgroundWork, TheWorksErrorIsRaisedAgainOnTheWindowThread) {
    TestWindow window;
    bool before = false;
    try {
        runWhileWaiting(&window.top, [&](Progress&) {
            before = true;
            throw EInOutError(28, "Disk full");
        });
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "Disk full");
        EXPECT_EQ(error.errorNumber(), 28);
    }
    EXPECT_TRUE(before);
    try {
        runWhileWaiting(&window.top,
                        [](Progress&) { throw EConvertError("'x' is not a valid integer value"); });
        FAIL() << "no error";
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'x' is not a valid integer value");
    }
    // An error ends the wait as the work's end does: the windows take input again.
    window.clickButton();
    EXPECT_EQ(window.clicks, 1);
}

// A box that a timer brings up during the wait (a test page that could not be opened) is
// answered as always, and closes when it is done: the wait refuses input to the windows it
// found, not to the box.
TEST(BackgroundWork, ABoxOpenedMeanwhileTakesItsAnswer) {
    TestWindow window;
    HeldWork held;
    int answer = -1;
    at(50, [&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Quendrix "),
                        QStringLiteral("File not found."), QMessageBox::Ok, &window.top);
        // The user's click on OK, through the box's window; past 3 s the box is given up.
        QTimer::singleShot(200, &box, [&box] {
            QAbstractButton* ok = box.button(QMessageBox::Ok);
            QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {},
                              ok->mapTo(&box, ok->rect().center()));
        });
        QTimer::singleShot(3000, &box, [&box] { box.hide(); });
        answer = box.exec();
        held.released = true;
    });
    // The same box, given up by the program: its close is the program's own.
    int givenUp = 0;
    at(100, [&] {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Quendrix "),
                        QStringLiteral("File not found."), QMessageBox::Ok, &window.top);
        QTimer::singleShot(100, &box, [&box] { box.done(-2); });
        // Past 3 s the test gives up on it.
        QTimer::singleShot(3000, &box, [&box] { box.hide(); });
        givenUp = box.exec();
    });
    runWhileWaiting(&window.top, [&](Progress&) { held.waitForRelease(); });
    EXPECT_EQ(answer, QMessageBox::Ok);
    EXPECT_EQ(givenUp, -2);
    // The windows that were there refused input all the same.
    EXPECT_EQ(window.clicks, 0);
}

class RecordedBoxes : public MessageBoxes {
public:
    void message(const QString&, const QString&) override {}
    void information(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    void error(const QString&, const QString& text) override { errors << text; }
    QStringList errors;
};

// A handler that a timer runs while another one waits for its work is a handler of its own:
// its error is shown at once and neither ends the waiting handler nor reaches it. A handler
// run by another one directly still hands its error on, as one.
TEST(BackgroundWork, AHandlerRunMeanwhileHasItsOwnError) {
    TestWindow window;
    RecordedBoxes boxes;
    const Services before = services();
    Services installed = before;
    installed.boxes = &boxes;
    installServices(installed);

    HeldWork held;
    bool waitingWentOn = false;
    at(50, [&] {
        runHandler([] { throw EConvertError("'' is not a valid integer value"); });
        held.released = true;
    });
    runHandler([&] {
        runWhileWaiting(&window.top, [&](Progress&) { held.waitForRelease(); });
        // What a text set from code does next: an error of a nested handler goes on here.
        rethrowNestedError();
        waitingWentOn = true;
    });
    EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("'' is not a valid integer value.")});
    EXPECT_TRUE(waitingWentOn);

    boxes.errors.clear();
    bool outerWentOn = false;
    runHandler([&] {
        runHandler([] { throw EConvertError("'x' is not a valid integer value"); });
        rethrowNestedError();
        outerWentOn = true;
    });
    EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("'x' is not a valid integer value.")});
    EXPECT_FALSE(outerWentOn);
    installServices(before);
}

// Work handed off by a timer while other work runs waits its turn on the work thread, and
// both waits end: the outer one once the inner one has returned.
TEST(BackgroundWork, WorkHandedOffDuringAWaitRunsAfterTheWorkUnderWay) {
    TestWindow window;
    HeldWork held;
    std::vector<std::string> order;
    std::mutex orderMutex;
    const auto note = [&](const char* what) {
        const std::lock_guard lock(orderMutex);
        order.emplace_back(what);
    };
    at(50, [&] {
        at(100, [&] { held.released = true; });
        runWhileWaiting(&window.top, [&](Progress&) { note("inner work"); });
        note("inner wait ended");
    });
    runWhileWaiting(&window.top, [&](Progress&) {
        held.waitForRelease();
        note("outer work");
    });
    note("outer wait ended");
    EXPECT_EQ(order, (std::vector<std::string>{"outer work", "inner work", "inner wait ended",
                                               "outer wait ended"}));
}

// A spinner arrow held when a wait begins lets go: its release, dropped with the rest of the
// input, would otherwise never come, and the number would run on by itself.
TEST(BackgroundWork, AHeldSpinnerArrowLetsGoWhenTheWaitBegins) {
    TestWindow window;
    auto* field = new QLineEdit(QStringLiteral("5"), &window.top);
    auto* spinner = new UpDown(field, 1, 30000, 5, &window.top);
    window.top.layout()->addWidget(field);
    window.top.layout()->addWidget(spinner);
    QToolButton* up = nullptr;
    for (QToolButton* button : spinner->findChildren<QToolButton*>())
        if (button->arrowType() == Qt::UpArrow) up = button;
    ASSERT_NE(up, nullptr);
    QTest::mousePress(up, Qt::LeftButton);
    QTest::qWait(700);
    const QString held = field->text();
    ASSERT_NE(held, QStringLiteral("5")) << "the arrow did not repeat";

    QString atWaitStart;
    HeldWork work;
    at(0, [&] { atWaitStart = field->text(); });
    at(200, [&] { QTest::mouseRelease(up, Qt::LeftButton); });
    at(500, [&] { work.released = true; });
    runWhileWaiting(&window.top, [&](Progress&) { work.waitForRelease(); });
    QTest::qWait(700);

    EXPECT_EQ(field->text().toStdString(), atWaitStart.toStdString());
}

// The program asked to end meanwhile (a signal, File > Exit from a timer) ends its loops; the
// wait still lasts until the work is done, since the work may use what the caller holds.
TEST(BackgroundWork, AnEndOfTheProgramAskedMeanwhileWaitsForTheWork) {
    TestWindow window;
    HeldWork held;
    std::atomic<bool> done{false};
    at(50, [] { QCoreApplication::exit(0); });
    at(300, [&] { held.released = true; });
    runWhileWaiting(&window.top, [&](Progress&) {
        held.waitForRelease();
        std::this_thread::sleep_for(20ms);
        done = true;
    });
    EXPECT_TRUE(done);
    // The application's loop, run once, takes the request that was meant for it, so that the
    // loops of the tests that follow run.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace
}  // namespace quendrix
