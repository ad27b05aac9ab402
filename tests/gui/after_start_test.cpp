// SPDX-License-Identifier: MIT
// Work that waits for the end of the program's start: it runs from the loop, in its order,
// once nothing holds it back, and never for a context that has gone.
#include "services/after_start.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QTest>
#include <memory>

namespace quendrix {
namespace {

// Lets the loop run several turns.
void turns() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class AfterStart : public ::testing::Test {
protected:
    void TearDown() override {
        releaseAfterStart();
        turns();
    }
    QStringList ran;
};

TEST_F(AfterStart, RunsFromTheLoopWhenNoStartHoldsIt) {
    QObject context;
    runAfterStart(&context, [this] { ran << "work"; });
    EXPECT_TRUE(ran.isEmpty());
    turns();
    EXPECT_EQ(ran, QStringList{"work"});
}

TEST_F(AfterStart, WaitsWhileHeldAndRunsInItsOrderOnceReleased) {
    QObject context;
    holdAfterStart();
    runAfterStart(&context, [this] { ran << "first"; });
    runAfterStart(&context, [this] { ran << "second"; });
    turns();
    EXPECT_TRUE(ran.isEmpty());
    releaseAfterStart();
    EXPECT_TRUE(ran.isEmpty());  // from the loop, not inside the release
    turns();
    EXPECT_EQ(ran, (QStringList{"first", "second"}));
    // Released: later work waits no more.
    runAfterStart(&context, [this] { ran << "later"; });
    turns();
    EXPECT_EQ(ran, (QStringList{"first", "second", "later"}));
}

TEST_F(AfterStart, WorkOfAContextThatHasGoneNeverRuns) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "not held");
        ran.clear();
        if (held) holdAfterStart();
        auto going = std::make_unique<QObject>();
        QObject staying;
        runAfterStart(going.get(), [this] { ran << "going"; });
        runAfterStart(&staying, [this] { ran << "staying"; });
        if (held) turns();  // the work waits meanwhile
        going.reset();
        releaseAfterStart();
        turns();
        EXPECT_EQ(ran, QStringList{"staying"});
    }
}

}  // namespace
}  // namespace quendrix
