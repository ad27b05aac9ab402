// SPDX-License-Identifier: MIT
#include "services/nm_dial_up.h"

#include <QMetaObject>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "services/after_start.h"
#include "services/nm_text.h"

namespace quendrix {

namespace {

// nmcli's exit code when its --wait ran out: NetworkManager may still be bringing the
// connection up.
constexpr int NmcliTimedOut = 3;

// nmcli reads its passwd-file from here: the secrets go through a pipe and never lie in a
// file.
const QString SecretsFromPipe = QStringLiteral("/dev/stdin");

QString findNmcli() {
    return QStandardPaths::findExecutable(QStringLiteral("nmcli"));
}

void stopProcess(QProcess* process) {
    process->disconnect();
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000);
    }
    process->deleteLater();
}

bool succeeded(int exitCode, QProcess::ExitStatus status) {
    return status == QProcess::NormalExit && exitCode == 0;
}

bool overLimit(const QProcess* process) {
    return process->bytesAvailable() > NmDialUp::MaxAnswerBytes;
}

// An answer is read as it arrives; one that grows past the limit is no answer of nmcli's
// (or nmcli gone wrong): the process is ended there instead of filling the memory.
void limitAnswer(QProcess* process) {
    QObject::connect(process, &QProcess::readyReadStandardOutput, process, [process] {
        if (overLimit(process)) process->kill();
    });
}

}  // namespace

struct NmDialUp::Attempt {
    quint64 token = 0;
    QString nmcli;
    QString profile;
    QString user;
    QString password;
    QString connectionType;
    bool started = false;
    QProcess* query = nullptr;  // the question about the profile under way
    QProcess* up = nullptr;
};

NmDialUp::NmDialUp(QObject* parent) : DialUp(parent) {}

NmDialUp::~NmDialUp() {
    if (listing_) stopProcess(std::exchange(listing_, nullptr));
    // The program is ending: what this component brought up is brought down by nmcli
    // processes that outlive it, so that ending the program does not wait for them.
    detachBringDowns_ = true;
    hangUp();
    // A bring-down started earlier has mostly ended by now; one that has not gets a second
    // more, then a process of its own rather than being cut off.
    const QList<QProcess*> running = bringDowns_;
    bringDowns_.clear();
    for (QProcess* process : running) {
        process->disconnect();
        if (process->state() == QProcess::NotRunning || process->waitForFinished(1000)) continue;
        const QString program = process->program();
        const QStringList arguments = process->arguments();
        stopProcess(process);
        bringDown(program, arguments.value(arguments.size() - 1));
    }
}

void NmDialUp::EnumerateEntries() {
    EntryNames.clear();
    if (listing_) stopProcess(std::exchange(listing_, nullptr));
    listingPending_ = true;
    // The process starts from the loop once the program's start is over; a wait for the
    // answer starts it at once.
    listingToStart_ = true;
    runAfterStart(this, [this] {
        if (listingToStart_) startListing();
    });
}

void NmDialUp::startListing() {
    listingToStart_ = false;
    const QString nmcli = findNmcli();
    if (nmcli.isEmpty()) {
        QMetaObject::invokeMethod(this, "answerNothing", Qt::QueuedConnection);
        return;
    }
    auto* listing = new QProcess(this);
    listing_ = listing;
    listing->setProgram(nmcli);
    listing->setArguments({QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME,TYPE"),
                           QStringLiteral("connection"), QStringLiteral("show")});
    listing->setStandardErrorFile(QProcess::nullDevice());
    limitAnswer(listing);
    // Direct, so that a wait for the answer gets it inside the wait.
    connect(listing, &QProcess::finished, this,
            [this, listing](int exitCode, QProcess::ExitStatus status) {
                if (listing_ != listing) return;
                listing_ = nullptr;
                const QStringList names =
                    succeeded(exitCode, status) && !overLimit(listing)
                        ? nm::dialUpProfileNames(listing->readAllStandardOutput(), MaxEntries)
                        : QStringList();
                stopProcess(listing);
                finishListing(names);
            });
    auto giveUp = [this, listing] {
        if (listing_ != listing) return;
        listing_ = nullptr;
        stopProcess(listing);
        finishListing({});
    };
    connect(
        listing, &QProcess::errorOccurred, this,
        [giveUp](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) giveUp();
        },
        Qt::QueuedConnection);
    auto* limit = new QTimer(listing);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, this, giveUp);
    listingDeadline_ = QDeadlineTimer(ListTimeoutMs);
    limit->start(ListTimeoutMs);
    listing->start();
    listing->closeWriteChannel();
}

void NmDialUp::awaitEntries() {
    if (!listingPending_) return;
    if (listingToStart_) startListing();
    if (QProcess* listing = listing_) {
        const auto remaining = [this] {
            return static_cast<int>(std::max<qint64>(0, listingDeadline_.remainingTime()));
        };
        // The answer arrives through the finished signal, inside the wait.
        if (listing->state() == QProcess::Starting) listing->waitForStarted(remaining());
        if (listing->state() != QProcess::NotRunning) listing->waitForFinished(remaining());
        if (listing_ == listing) {
            listing_ = nullptr;
            stopProcess(listing);
        }
    }
    if (listingPending_) finishListing({});
}

void NmDialUp::answerNothing() {
    finishListing({});
}

void NmDialUp::finishListing(const QStringList& names) {
    if (!listingPending_) return;
    listingPending_ = false;
    EntryNames = names;
    emit EntriesListed();
}

void NmDialUp::DialEntry() {
    HangUp();
    const QString nmcli = findNmcli();
    if (nmcli.isEmpty()) return;
    attempt_ = std::make_unique<Attempt>();
    attempt_->token = ++lastToken_;
    attempt_->nmcli = nmcli;
    attempt_->profile = EntryName;
    attempt_->user = UserName;
    attempt_->password = Password;
    startWhenReady();
}

void NmDialUp::HangUp() {
    hangUp();
}

// done runs once the process has ended, or with exit code -1 when it could not start; always
// from the event loop, never inside start() or a signal of the process itself. input, when
// given, is the process's whole standard input.
QProcess* NmDialUp::startNmcli(const QString& nmcli, const QStringList& arguments, int timeoutMs,
                               bool keepOutput, const Done& done, const QByteArray& input) {
    auto* process = new QProcess(this);
    process->setProgram(nmcli);
    process->setArguments(arguments);
    if (keepOutput)
        limitAnswer(process);
    else
        process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, process, &QProcess::kill);
    connect(
        process, &QProcess::finished, process,
        [process, done](int exitCode, QProcess::ExitStatus status) {
            if (overLimit(process)) status = QProcess::CrashExit;
            done(process, exitCode, status);
        },
        Qt::QueuedConnection);
    connect(
        process, &QProcess::errorOccurred, process,
        [process, done](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) done(process, -1, QProcess::NormalExit);
        },
        Qt::QueuedConnection);
    limit->start(timeoutMs);
    process->start();
    // Held in memory until the pipe takes it; the write channel closes once it is written.
    if (!input.isEmpty()) process->write(input);
    process->closeWriteChannel();
    return process;
}

// The profile is questioned once no bring-down of this component is still under way: one of
// the same profile would otherwise show it active, or take down the new connection.
void NmDialUp::startWhenReady() {
    if (!attempt_ || attempt_->started || !bringDowns_.isEmpty()) return;
    attempt_->started = true;
    const quint64 token = attempt_->token;
    // The secrets a profile reads depend on its type; the question runs in the background
    // like the dial itself.
    attempt_->query = startNmcli(
        attempt_->nmcli,
        {QStringLiteral("-g"), QStringLiteral("connection.type"), QStringLiteral("connection"),
         QStringLiteral("show"), QStringLiteral("id"), attempt_->profile},
        QueryTimeoutMs, true, [this, token](QProcess*, int exitCode, QProcess::ExitStatus status) {
            if (attempt_ && attempt_->token == token)
                typeQueryFinished(succeeded(exitCode, status));
        });
}

void NmDialUp::typeQueryFinished(bool answered) {
    QProcess* query = std::exchange(attempt_->query, nullptr);
    if (answered) {
        attempt_->connectionType =
            nm::unescapeTerse(QString::fromUtf8(query->readAllStandardOutput()).trimmed());
    }
    query->deleteLater();
    // A profile that is up already is the user's own connection: it is neither brought up
    // again (which would drop it for a moment) nor brought down at the end.
    const quint64 token = attempt_->token;
    attempt_->query = startNmcli(
        attempt_->nmcli,
        {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME"),
         QStringLiteral("connection"), QStringLiteral("show"), QStringLiteral("--active")},
        QueryTimeoutMs, true, [this, token](QProcess*, int exitCode, QProcess::ExitStatus status) {
            if (attempt_ && attempt_->token == token)
                activeQueryFinished(succeeded(exitCode, status));
        });
}

void NmDialUp::activeQueryFinished(bool answered) {
    QProcess* query = std::exchange(attempt_->query, nullptr);
    const bool alreadyUp =
        answered && nm::profileNames(query->readAllStandardOutput()).contains(attempt_->profile);
    query->deleteLater();
    if (!alreadyUp) return startUp();
    attempt_.reset();
    emit OnConnect();  // last: the handler may dial again or hang up
}

void NmDialUp::startUp() {
    const QByteArray secrets =
        nm::passwdFile(attempt_->connectionType, attempt_->user, attempt_->password);
    attempt_->user.clear();
    attempt_->password.clear();
    const quint64 token = attempt_->token;
    attempt_->up = startNmcli(
        attempt_->nmcli,
        {QStringLiteral("--wait"), QString::number(UpWaitSeconds), QStringLiteral("connection"),
         QStringLiteral("up"), QStringLiteral("id"), attempt_->profile,
         QStringLiteral("passwd-file"), SecretsFromPipe},
        (UpWaitSeconds + 15) * 1000, false,
        [this, token](QProcess*, int exitCode, QProcess::ExitStatus status) {
            if (attempt_ && attempt_->token == token) upFinished(exitCode, status);
        },
        secrets);
}

void NmDialUp::upFinished(int exitCode, QProcess::ExitStatus status) {
    const std::unique_ptr<Attempt> finished = std::move(attempt_);
    finished->up->deleteLater();
    if (succeeded(exitCode, status)) {
        heldNmcli_ = finished->nmcli;
        heldProfile_ = finished->profile;
        emit OnConnect();  // last: the handler may dial again or hang up
        return;
    }
    // An attempt that ran out of time may still come up later; it is not left behind.
    if (status == QProcess::CrashExit || exitCode == NmcliTimedOut)
        bringDown(finished->nmcli, finished->profile);
}

void NmDialUp::bringDown(const QString& nmcli, const QString& profile) {
    const QStringList arguments{QStringLiteral("connection"), QStringLiteral("down"),
                                QStringLiteral("id"), profile};
    if (detachBringDowns_) {
        QProcess detached;
        detached.setProgram(nmcli);
        detached.setArguments(arguments);
        detached.setStandardOutputFile(QProcess::nullDevice());
        detached.setStandardErrorFile(QProcess::nullDevice());
        detached.startDetached();
        return;
    }
    bringDowns_ << startNmcli(nmcli, arguments, BringDownTimeoutMs, false,
                              [this](QProcess* process, int, QProcess::ExitStatus) {
                                  if (!bringDowns_.removeOne(process)) return;
                                  process->disconnect();
                                  process->deleteLater();
                                  startWhenReady();
                              });
}

void NmDialUp::hangUp() {
    if (attempt_) {
        const std::unique_ptr<Attempt> attempt = std::move(attempt_);
        if (attempt->query) stopProcess(attempt->query);
        const bool upStarted = attempt->up != nullptr;
        // Stopping nmcli does not stop NetworkManager, which may go on bringing it up.
        if (upStarted) {
            stopProcess(attempt->up);
            bringDown(attempt->nmcli, attempt->profile);
        }
    }
    if (!heldProfile_.isEmpty()) {
        const QString nmcli = std::exchange(heldNmcli_, QString());
        const QString profile = std::exchange(heldProfile_, QString());
        bringDown(nmcli, profile);
    }
}

std::unique_ptr<DialUp> NmDialUpFactory::create() {
    return std::make_unique<NmDialUp>();
}

}  // namespace quendrix
