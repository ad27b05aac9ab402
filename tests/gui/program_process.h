// SPDX-License-Identifier: MIT
// The program (or a host of it) as a process of its own, offscreen, with a stand-in nmcli
// first on PATH: for what the system's signals and nmcli's answers do to it.
#pragma once

#include <signal.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "nmcli_stand_in.h"

namespace quendrix::testing_support {

class ProgramProcess {
public:
    static constexpr int WaitMs = 10000;

    ProgramProcess(const QString& binary, const NmcliStandIn& nmcli) {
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
    ~ProgramProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(WaitMs);
        }
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    bool started() { return process_.waitForStarted(WaitMs); }
    void send(int signal) const { ::kill(static_cast<pid_t>(process_.processId()), signal); }
    // Ended by itself, with exit code 0, rather than killed by the signal.
    bool endedNormally() {
        return process_.waitForFinished(WaitMs) && process_.exitStatus() == QProcess::NormalExit &&
               process_.exitCode() == 0;
    }
    // The most memory the process has held so far (its peak resident set), or -1.
    qint64 peakKiB() const {
        QFile status(QStringLiteral("/proc/%1/status").arg(process_.processId()));
        if (!status.open(QIODevice::ReadOnly)) return -1;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        return -1;
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
};

// Whether a process of this id is gone (or was never known).
inline bool processGone(qint64 pid) {
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0;
}

}  // namespace quendrix::testing_support
