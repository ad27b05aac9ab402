// SIGTERM and SIGHUP end the program as File > Exit does: the process ends normally and
// hangs up what it dialled, and only that. The program runs as a process of its own,
// offscreen, with a stand-in nmcli first on PATH.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <ostream>
#include <vector>

#include "nmcli_stand_in.h"

namespace quendrix {
namespace {

using testing_support::NmcliStandIn;

constexpr int WaitMs = 10000;

struct SignalCase {
    const char* name;
    std::vector<int> sent;  // one right after the other
    bool alreadyUp;
};

void PrintTo(const SignalCase& c, std::ostream* out) {
    *out << c.name;
}

class Program {
public:
    Program(const QString& binary, const NmcliStandIn& nmcli) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("PATH"),
                           nmcli.binFolder() + QLatin1Char(':') + environment.value("PATH"));
        process_.setProcessEnvironment(environment);
        process_.setWorkingDirectory(folder_.path());
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.start(binary, {});
    }
    ~Program() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(WaitMs);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool started() { return process_.waitForStarted(WaitMs); }
    void send(int signal) const { ::kill(static_cast<pid_t>(process_.processId()), signal); }
    // Ended by itself, with exit code 0, rather than killed by the signal.
    bool endedNormally() {
        return process_.waitForFinished(WaitMs) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
};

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
                      SignalCase{"TermThenHupAtOnce", {SIGTERM, SIGHUP}, false},
                      SignalCase{"TermWithTheProfileUpAlready", {SIGTERM}, true},
                      SignalCase{"HupWithTheProfileUpAlready", {SIGHUP}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The program itself, not dialling: it ends by the signal as by Exit, and takes nothing down.
TEST(EndingSignalProgram, EndsTheProgramNormally) {
    for (const int signal : {SIGTERM, SIGHUP}) {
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

}  // namespace
}  // namespace quendrix
