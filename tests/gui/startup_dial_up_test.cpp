// SPDX-License-Identifier: MIT
// The start-up does not wait for nmcli: the main window paints while the connection list
// is still being asked for, and the list is filled, in its order, once nmcli answers.
#include <gtest/gtest.h>

#include <QEvent>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "links/about_window.h"
#include "links/connection_window.h"
#include "nmcli_stand_in.h"
#include "services/nm_dial_up.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"

namespace quendrix {
namespace {

using testing_support::NmcliStandIn;

constexpr int WaitMs = 8000;

// Notes what the connection dialog held when the window first painted.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, const NmcliStandIn& nmcli, const DialUp& entries)
        : nmcli_(nmcli), entries_(entries) {
        window->installEventFilter(this);
    }
    bool painted = false;
    bool listingAnswered = false;
    qsizetype namesListed = -1;
    qsizetype processesStarted = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            listingAnswered = nmcli_.finished(0);
            namesListed = entries_.EntryNames.size();
            processesStarted = entries_.findChildren<QProcess*>().size();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const NmcliStandIn& nmcli_;
    const DialUp& entries_;
};

class StartUpWithSlowNmcli : public ::testing::Test {
protected:
    void SetUp() override {
        nmcli.answer(QStringLiteral("profiles"),
                     "Office VPN:vpn\nWired connection 1:802-3-ethernet\nlo:loopback\nModem:gsm\n");
        nmcli.answer(QStringLiteral("list.delay"), "2");
        Services installed;
        installed.boxes = &boxes;
        installed.dialUp = &dialUp;
        installServices(installed);
        application = std::make_unique<Application>();
        application->createWindows();
        dialog = &application->connectionWindow();
    }
    void TearDown() override { application.reset(); }

    NmcliStandIn nmcli;
    testing_support::RecordingBoxes boxes;
    NmDialUpFactory dialUp;
    std::unique_ptr<Application> application;
    ConnectionWindow* dialog = nullptr;
};

TEST_F(StartUpWithSlowNmcli, PaintsTheMainWindowFirstAndFillsTheListWhenNmcliAnswers) {
    FirstPaint firstPaint(&application->mainWindow(), nmcli, dialog->dialUp());
    QSignalSpy listed(&dialog->dialUp(), &DialUp::EntriesListed);
    application->showMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstPaint.painted; }, WaitMs));
    EXPECT_FALSE(firstPaint.listingAnswered);
    EXPECT_EQ(firstPaint.namesListed, 0);
    // Not even the process that asks has started: it would take the processor from the
    // start.
    EXPECT_EQ(firstPaint.processesStarted, 0);

    // The answer comes while the dialog is still unbuilt; the list has it once built.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed.count() > 0; }, WaitMs));
    const QListWidget* list = control<QListWidget>(*dialog, "ListBox1");
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    EXPECT_EQ(items, (QStringList{"Office VPN", "Modem"}));
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_EQ(nmcli.calls().size(), 1);
    EXPECT_EQ(listed.count(), 1);
}

TEST_F(StartUpWithSlowNmcli, ConnectBeforeTheAnswerWaitsForIt) {
    auto* list = control<QListWidget>(*dialog, "ListBox1");
    EXPECT_EQ(list->count(), 0);
    click(*dialog, "btnDial");
    EXPECT_EQ(boxes.texts(), QStringList{"You must select a connection"});
    EXPECT_EQ(list->count(), 2);
    EXPECT_TRUE(nmcli.finished(0));
}

}  // namespace
}  // namespace quendrix
