// SPDX-License-Identifier: MIT
// A spinner arrow held down past the field's limit, with real auto-repeat and the
// program's real message boxes (closed after a while, as a user reading them would): the
// range message comes once, and no step is taken while it is open or after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "services/message_box_watch.h"
#include "services/qt_message_boxes.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"
#include "widgets/up_down.h"

namespace quendrix {
namespace {

// Answers every box that has been up for a while with its OK.
class SlowReader {
public:
    explicit SlowReader(int readingMs) : readingMs_(readingMs) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { look(); });
        poll_.start(10);
    }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != current_) {
            current_ = box;
            shown_.start();
        }
        if (box != nullptr && shown_.elapsed() >= readingMs_) box->accept();
    }

    int readingMs_;
    QTimer poll_;
    QMessageBox* current_ = nullptr;
    QElapsedTimer shown_;
};

QToolButton* arrow(UpDown* spinner, Qt::ArrowType type) {
    for (QToolButton* button : spinner->findChildren<QToolButton*>())
        if (button->arrowType() == type) return button;
    return nullptr;
}

struct HoldCase {
    const char* spinner;
    Qt::ArrowType arrow;
    const char* start;
    const char* held;  // where the field stays: the limit
    const char* message;
};

class SpinnerHold : public ::testing::Test {
protected:
    void SetUp() override {
        // The real boxes, counted. A pile of boxes is the fault looked for; a few show it,
        // and the test still ends.
        boxes.passOnTo = &real;
        boxes.passOnAtMost = 3;
        application = testing_support::buildWindows(boxes);
        window = &application->mainWindow();
        // Enabled as the start-up step does, without its directory dialog.
        control<QTimer>(*window, "Timer1")->stop();
        window->setEnabled(true);
        window->show();
    }
    void TearDown() override { application.reset(); }

    QtMessageBoxes real;
    testing_support::RecordingBoxes boxes;
    std::unique_ptr<Application> application;
    MainWindow* window = nullptr;
};

TEST_F(SpinnerHold, AHeldArrowPastTheLimitGivesOneMessage) {
    const HoldCase cases[] = {
        {"UpDown5", Qt::UpArrow, "252", "254", "You must enter a numeric value between 1 and 254"},
        {"ud5", Qt::UpArrow, "998", "1000", "You must enter a numeric value between 0 and 1000"},
        {"UpDown2", Qt::DownArrow, "3", "1", "You must enter a numeric value between 1 and 32767"},
    };
    for (const HoldCase& c : cases) {
        auto* spinner = window->findChild<UpDown*>(QString::fromLatin1(c.spinner));
        ASSERT_NE(spinner, nullptr) << c.spinner;
        ASSERT_TRUE(spinner->isEnabled()) << c.spinner;
        QLineEdit* field = spinner->associate();
        field->setText(QString::fromLatin1(c.start));
        boxes.shown.clear();
        QToolButton* button = arrow(spinner, c.arrow);
        ASSERT_NE(button, nullptr) << c.spinner;

        const SlowReader reader(600);
        QTest::mousePress(button, Qt::LeftButton);
        // Long enough for a dozen repeats after the box was answered.
        QTest::qWait(2500);
        QTest::mouseRelease(button, Qt::LeftButton);
        QTest::qWait(50);

        EXPECT_EQ(boxes.texts().size(), 1) << c.spinner;
        EXPECT_EQ(boxes.texts().value(0).toStdString(), c.message) << c.spinner;
        EXPECT_EQ(field->text(), QString::fromLatin1(c.held)) << c.spinner;
        EXPECT_FALSE(MessageBoxWatch::instance().anyOpen());
    }
}

TEST_F(SpinnerHold, NoStepWhileABoxIsOpen) {
    control<QLineEdit>(*window, "A_width_box")->setText(QStringLiteral("5"));
    {
        const OpenMessageBox open;
        control<UpDown>(*window, "UpDown3")->stepUp();
        control<UpDown>(*window, "UpDown3")->stepDown();
        EXPECT_EQ(control<QLineEdit>(*window, "A_width_box")->text(), QStringLiteral("5"));
    }
    control<UpDown>(*window, "UpDown3")->stepUp();
    EXPECT_EQ(control<QLineEdit>(*window, "A_width_box")->text(), QStringLiteral("6"));
}

}  // namespace
}  // namespace quendrix
