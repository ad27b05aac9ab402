// SPDX-License-Identifier: MIT
#include "script_run.h"

#include <unistd.h>

#include <QApplication>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "session.h"
#include "shell/program.h"
#include "text_format.h"

namespace quendrix::drive {

namespace {

// Plays a parsed script through one Session, line by line in script order. Each command runs under
// an alarm, and the lines it returns are either printed in "> " form or checked against the
// expected ones by a Comparison, which remembers whether anything differed. The order of steps
// around a command matters: its number goes to the progress descriptor and the alarm is set before
// it starts, and the alarm is cleared before its output is handled.
void writeLine(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
}

// A command that never returns (a box shown past the seams waits for a click that never
// comes) ends the run as a failure, naming the command, instead of holding the test up.
constexpr unsigned CommandTimeLimit = 60;  // seconds, beyond the time a `wait` asks for
// Filled before the alarm is set, so that the signal handler has nothing to format: snprintf and
// stdio may not be called there. A longer text is cut to 511 bytes and the closing zero.
char watchdogMessage[512];

// Keeps to calls allowed in a signal handler. _exit runs no destructors and flushes no stdio
// buffers, so whatever must be seen has to be flushed beforehand.
extern "C" void commandTimedOut(int) {
    const ssize_t written = ::write(STDOUT_FILENO, watchdogMessage, std::strlen(watchdogMessage));
    static_cast<void>(written);
    _exit(Differs);
}

// The limit grows by the whole seconds of a `wait`: 2500 gives 60 + 2 = 62 s. The message and the
// handler must be in place before alarm() starts the count.
void armWatchdog(const QByteArray& fileName, const Command& command) {
    unsigned seconds = CommandTimeLimit;
    if (command.word == "wait")
        seconds += static_cast<unsigned>(scriptNumber(command.arguments.at(0)) / 1000);
    std::snprintf(watchdogMessage, sizeof watchdogMessage,
                  "%s:%d: the command has not returned after %u s\n", fileName.constData(),
                  command.lineNumber, seconds);
    // Lines still buffered would be lost in _exit, and the message, written straight to the
    // descriptor, would overtake them.
    std::fflush(stdout);
    std::signal(SIGALRM, commandTimedOut);
    alarm(seconds);
}

QByteArray expectedForm(const QByteArray& line) {
    return line.isEmpty() ? ">" : "> " + line;
}

// Reports, as they come, the differences between what a command printed and what the
// script expects under it.
class Comparison {
public:
    explicit Comparison(const QByteArray& fileName) : fileName_(fileName) {}

    // Pairs lines by position and never realigns. With a, b, c expected and a, c printed, it
    // reports c in place of b, then nothing in place of c.
    void compare(int commandLine, const QList<ExpectedLine>& expected,
                 const QList<QByteArray>& got) {
        const qsizetype count = std::max(expected.size(), got.size());
        for (qsizetype i = 0; i < count; ++i) {
            if (i < expected.size() && i < got.size()) {
                if (expected[i].text == got[i]) continue;
                report(expected[i].lineNumber, "expected \"" + expectedForm(expected[i].text) +
                                                   "\", got \"" + expectedForm(got[i]) + "\"");
            } else if (i < expected.size()) {
                report(expected[i].lineNumber,
                       "expected \"" + expectedForm(expected[i].text) + "\", got nothing");
            } else {
                // A surplus line has no line of its own in the script, so it is reported at the
                // last expected line, or at the command when none was expected.
                const int line = expected.isEmpty() ? commandLine : expected.last().lineNumber;
                report(line, "expected nothing more, got \"" + expectedForm(got[i]) + "\"");
            }
        }
    }

    bool differed() const { return differed_; }

private:
    void report(int lineNumber, const QByteArray& what) {
        differed_ = true;
        writeLine(fileName_ + ':' + QByteArray::number(lineNumber) + ": " + what);
        std::fflush(stdout);
    }

    QByteArray fileName_;
    bool differed_ = false;
};

}  // namespace

void prepareApplication() {
    prepareProgram();
}

int runScript(const Script& script, const QByteArray& scratchPath, const QByteArray& fileName,
              Mode mode, int progressFd) {
    const auto reportProgress = [progressFd](int lineNumber) {
        if (progressFd < 0) return;
        const QByteArray report = QByteArray::number(lineNumber) + '\n';
        const ssize_t written =
            ::write(progressFd, report.constData(), static_cast<size_t>(report.size()));
        static_cast<void>(written);
    };
    setScratchFolder(scratchPath);
    Comparison comparison(fileName);
    Session session;
    for (const ScriptLine& line : script.lines) {
        if (line.commandIndex < 0) {
            if (mode == Mode::Print) writeLine(line.source);
            continue;
        }
        const Command& command = script.commands.at(line.commandIndex);
        if (mode == Mode::Print) {
            writeLine(command.source);
            std::fflush(stdout);
        }
        reportProgress(command.lineNumber);
        armWatchdog(fileName, command);
        const QList<QByteArray> output = session.run(command);
        alarm(0);
        if (mode == Mode::Print) {
            for (const QByteArray& printed : output) writeLine(expectedForm(printed));
            std::fflush(stdout);
        } else {
            comparison.compare(command.lineNumber, command.expected, output);
        }
    }
    // The end implied after the last line prints nothing in a script that ends well.
    reportProgress(script.lastLineNumber);
    // The session ends here even if the script has no `end`; after an explicit one there is
    // nothing left to take down.
    const QList<QByteArray> atEnd = session.finish();
    if (mode == Mode::Print && !atEnd.isEmpty()) {
        // The implied `end` is written out only when it printed something, so that those lines
        // stand under a command.
        writeLine("end");
        for (const QByteArray& printed : atEnd) writeLine(expectedForm(printed));
    } else if (mode == Mode::Compare) {
        comparison.compare(script.lastLineNumber, {}, atEnd);
    }
    std::fflush(stdout);
    // Print mode never calls compare(), so it returns Matches whatever the program printed.
    return comparison.differed() ? Differs : Matches;
}

}  // namespace quendrix::drive
