// SPDX-License-Identifier: MIT
#include "platform/progress.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>

namespace quendrix {
namespace {

// The noun follows the total, not the count: "1 of 1 picture" is singular, while "1 of 2 class
// files" stays plural although the count is one.
TEST(Progress, SaysTheLastReport) {
    Progress progress;
    EXPECT_EQ(progress.text(), "");
    progress.say("Writing the page");
    EXPECT_EQ(progress.text(), "Writing the page");
    progress.count(12, 254, Pictures);
    EXPECT_EQ(progress.text(), "12 of 254 pictures");
    progress.count(1, 1, Pictures);
    EXPECT_EQ(progress.text(), "1 of 1 picture");
    progress.count(1, 2, ClassFiles);
    EXPECT_EQ(progress.text(), "1 of 2 class files");
    progress.say("Copying the player");
    EXPECT_EQ(progress.text(), "Copying the player");
}

// A plain text sets both numbers back to 0, so the 12 of 254 counted before does not linger beside
// a text it has nothing to do with.
TEST(Progress, AReportCarriesItsCountWithItsText) {
    Progress progress;
    progress.count(12, 254, Pictures);
    const Progress::Report counted = progress.report();
    EXPECT_EQ(counted.text, "12 of 254 pictures");
    EXPECT_EQ(counted.current, 12);
    EXPECT_EQ(counted.total, 254);
    progress.say("Writing the page");
    const Progress::Report said = progress.report();
    EXPECT_EQ(said.text, "Writing the page");
    EXPECT_EQ(said.current, 0);
    EXPECT_EQ(said.total, 0);
}

// The window reads while the work counts: every text read is one that was reported whole.
TEST(Progress, AReaderOnAnotherThreadSeesWholeReportsOnly) {
    Progress progress;
    // Said before the thread starts, so that the reader's first text is already one from the set.
    progress.say("Starting");
    std::set<std::string> reported{"Starting"};
    for (int k = 1; k <= 254; ++k) reported.insert(std::to_string(k) + " of 254 pictures");
    reported.insert("1 of 2 class files");
    reported.insert("2 of 2 class files");

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    // The work counts on until the reader has read often enough, however the threads run.
    std::thread work([&] {
        // At least 200 rounds run, and more until 1000 reads are counted. As `done` is set only
        // after the loop, the reader keeps reading until then, which is what makes the last check
        // hold.
        for (int round = 0; round < 200 || reads < 1000; ++round) {
            progress.count(1, 2, ClassFiles);
            progress.count(2, 2, ClassFiles);
            for (int k = 1; k <= 254; ++k) progress.count(k, 254, Pictures);
            progress.say("Starting");
        }
        done = true;
    });
    // Keeps the first text that is not in the set, for the failure message to show.
    std::string torn;
    while (!done) {
        const std::string text = progress.text();
        ++reads;
        if (reported.count(text) == 0 && torn.empty()) torn = text;
    }
    // The thread uses this function's variables by reference, so it has to end before they go. A
    // `std::thread` destroyed while still joinable would also end the program.
    work.join();
    EXPECT_EQ(torn, "") << "a text no report gave";
    EXPECT_GE(reads, 1000);
}

}  // namespace
}  // namespace quendrix
