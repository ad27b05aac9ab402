// SPDX-License-Identifier: MIT
// SIGTERM, SIGHUP, SIGINT (Ctrl+C) and SIGQUIT end the program as File > Exit does: the process
// ends normally and hangs up what it dialled, and only that. The program runs as a process of its
// own, offscreen, with a stand-in nmcli first on PATH.
#include <gtest/gtest.h>

#include <QTest>
#include <csignal>
#include <ostream>
#include <vector>

#include "nmcli_stand_in.h"
#include "program_process.h"

namespace quendrix {
namespace {

using testing_support::NmcliStandIn;

using Program = testing_support::ProgramProcess;
constexpr int WaitMs = Program::WaitMs;

struct SignalCase {
    const char* name;
    std::vector<int> sent;  // one right after the other
    bool alreadyUp;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class EndingSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(EndingSignal, EndsTheProgramAndHangsUpOnlyWhatItDialled) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), "Wired:802-3-ethernet\nOffice VPN:vpn\n");
    if (GetParam().alreadyUp) nmcli.answer(QStringLiteral("active"), "Wired\nOffice VPN\n");
    Program program(QStringLiteral(QUENDRIX_DIAL_HOST), nmcli);
    ASSERT_TRUE(program.started());
    if (GetParam().alreadyUp) {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<testing_support::NmcliCall> calls = nmcli.calls();
                for (int i = 0; i < calls.size(); ++i)
                    if (calls[i].is(QStringLiteral("--active"))) return nmcli.finished(i);
                return false;
            },
            WaitMs));
        QTest::qWait(500);  // the answer reaches the program
    } else {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const int up = nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Office VPN"));
                return up >= 0 && nmcli.finished(up);
            },
            WaitMs));
    }
    for (const int signal : GetParam().sent) program.send(signal);
    EXPECT_TRUE(program.endedNormally());

    if (GetParam().alreadyUp) {
        QTest::qWait(500);  // for a bring-down that would outlive the program
        EXPECT_TRUE(nmcli.callsOf(QStringLiteral("up")).isEmpty());
        EXPECT_TRUE(nmcli.callsOf(QStringLiteral("down")).isEmpty());
    } else {
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return nmcli.callsOf(QStringLiteral("down")).size() == 1; }, WaitMs));
        EXPECT_EQ(nmcli.callsOf(QStringLiteral("down"))[0].args,
                  (QStringList{"connection", "down", "id", "Office VPN"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EndingSignal,
    ::testing::Values(SignalCase{"TermAfterADial", {SIGTERM}, false},
                      SignalCase{"HupAfterADial", {SIGHUP}, false},
                      SignalCase{"IntAfterADial", {SIGINT}, false},
                      SignalCase{"QuitAfterADial", {SIGQUIT}, false},
                      SignalCase{"TermThenHupAtOnce", {SIGTERM, SIGHUP}, false},
                      SignalCase{"IntTwiceAtOnce", {SIGINT, SIGINT}, false},
                      SignalCase{"TermWithTheProfileUpAlready", {SIGTERM}, true},
                      SignalCase{"HupWithTheProfileUpAlready", {SIGHUP}, true},
                      SignalCase{"IntWithTheProfileUpAlready", {SIGINT}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The program itself, not dialling: it ends by the signal as by Exit, and takes nothing down.
TEST(EndingSignalProgram, EndsTheProgramNormally) {
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        NmcliStandIn nmcli;
        nmcli.answer(QStringLiteral("profiles"), "Office VPN:vpn\n");
        Program program(QStringLiteral(QUENDRIX_PROGRAM), nmcli);
        ASSERT_TRUE(program.started());
        // The connection list is asked for as the windows are made, after the signals are
        // taken over.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !nmcli.calls().isEmpty(); }, WaitMs));
        program.send(signal);
        EXPECT_TRUE(program.endedNormally()) << signal;
        EXPECT_TRUE(nmcli.callsOf(QStringLiteral("down")).isEmpty());
    }
}

class SignalDuringADial : public ::testing::TestWithParam<int> {};

// Ctrl+C while nmcli is still bringing the connection up: the program ends normally, its
// nmcli is ended and the connection taken down, as for SIGTERM.
TEST_P(SignalDuringADial, EndsTheNmcliAndTakesTheConnectionDown) {
    NmcliStandIn nmcli;
    nmcli.answer(QStringLiteral("profiles"), "Office VPN:vpn\n");
    nmcli.answer(QStringLiteral("up.delay"), "30");
    Program program(QStringLiteral(QUENDRIX_DIAL_HOST), nmcli);
    ASSERT_TRUE(program.started());
    int up = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            up = nmcli.indexOf(QStringLiteral("up"), QStringLiteral("Office VPN"));
            return up >= 0 && nmcli.pidOf(up) > 0;
        },
        WaitMs));
    const qint64 upProcess = nmcli.pidOf(up);
    program.send(GetParam());
    EXPECT_TRUE(program.endedNormally());
    EXPECT_FALSE(nmcli.finished(up));
    EXPECT_TRUE(testing_support::processGone(upProcess)) << "the dialling nmcli still runs";
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return nmcli.callsOf(QStringLiteral("down")).size() == 1; }, WaitMs));
    EXPECT_EQ(nmcli.callsOf(QStringLiteral("down"))[0].profile(), QStringLiteral("Office VPN"));
}

INSTANTIATE_TEST_SUITE_P(
    Signals, SignalDuringADial, ::testing::Values(SIGINT, SIGQUIT, SIGTERM), [](const auto& info) {
        return std::string(info.param == SIGINT ? "Int" : info.param == SIGQUIT ? "Quit" : "Term");
    });

}  // namespace
}  // namespace quendrix
