// SPDX-License-Identifier: MIT
// An nmcli that answers without end (gone wrong, or not nmcli at all) is cut off after
// 1 MiB: the program's memory stays small and it goes on as after a failed answer.
#include <gtest/gtest.h>

#include <QTest>
#include <ostream>

#include "nmcli_stand_in.h"
#include "program_process.h"

namespace quendrix {
namespace {

using testing_support::NmcliStandIn;
using Program = testing_support::ProgramProcess;

// Far below what a run of the flood to its time limit takes (gigabytes), above the
// program's own need (about 30 MB offscreen).
constexpr qint64 MemoryLimitKiB = 50 * 1024;

struct FloodCase {
    const char* name;
    const char* flooded;  // the stand-in's answer without end
    const char* program;
    // The subcommand that shows the program went on after the cut, or "" for the listing.
    const char* thenCalled;
};

void PrintTo(const FloodCase& c, std::ostream* out) {
    *out << c.name;
}

class FloodingNmcli : public ::testing::TestWithParam<FloodCase> {};

TEST_P(FloodingNmcli, IsCutOffAndTheMemoryStaysSmall) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), "Office VPN:vpn\n");
    nmcli.answer(QString::fromLatin1(GetParam().flooded), "");
    Program program(QString::fromLatin1(GetParam().program), nmcli);
    ASSERT_TRUE(program.started());
    // The flooding call starts and is ended by the program.
    int flood = -1;
    const QString floodKind = QString::fromLatin1(GetParam().flooded).section(QLatin1Char('.'), 1);
    const QString marker = floodKind == QStringLiteral("list")   ? QStringLiteral("NAME,TYPE")
                           : floodKind == QStringLiteral("type") ? QStringLiteral("connection.type")
                                                                 : QStringLiteral("--active");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<testing_support::NmcliCall> calls = nmcli.calls();
            for (int i = 0; i < calls.size(); ++i)
                if (calls[i].is(marker) && nmcli.pidOf(i) > 0) flood = i;
            return flood >= 0 && testing_support::processGone(nmcli.pidOf(flood));
        },
        Program::WaitMs));
    if (*GetParam().thenCalled) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !nmcli.callsOf(QString::fromLatin1(GetParam().thenCalled)).isEmpty(); },
            Program::WaitMs));
    }
    QTest::qWait(200);
    const qint64 peak = program.peakKiB();
    ASSERT_GT(peak, 0);
    EXPECT_LT(peak, MemoryLimitKiB);
    program.send(SIGTERM);
    EXPECT_TRUE(program.endedNormally());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FloodingNmcli,
    ::testing::Values(FloodCase{"Listing", "flood.list", QUENDRIX_PROGRAM, ""},
                      FloodCase{"ProfileType", "flood.type", QUENDRIX_DIAL_HOST, "up"},
                      FloodCase{"ActiveProfiles", "flood.active", QUENDRIX_DIAL_HOST, "up"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quendrix
