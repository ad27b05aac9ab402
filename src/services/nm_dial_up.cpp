#include "services/nm_dial_up.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

#include "services/nm_text.h"

namespace quendrix {

namespace {

// nmcli's exit code when its --wait ran out: NetworkManager may still be bringing the
// connection up.
constexpr int NmcliTimedOut = 3;

QString findNmcli() {
    return QStandardPaths::findExecutable(QStringLiteral("nmcli"));
}

// The credentials file goes into a private folder of its own; the user's runtime folder,
// where there is one, keeps it off the disk.
QString privateFolderBase() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty() && QDir(runtime).exists()) return runtime;
    }
    return QDir::tempPath();
}

void stopProcess(QProcess* process) {
    process->disconnect();
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000);
    }
    process->deleteLater();
}

}  // namespace

struct NmDialUp::Attempt {
    quint64 token = 0;
    QString nmcli;
    QString profile;
    QString user;
    QString password;
    QString connectionType;
    QProcess* typeQuery = nullptr;
    bool typeKnown = false;
    QProcess* up = nullptr;
    std::unique_ptr<QTemporaryDir> secrets;
};

NmDialUp::NmDialUp(QObject* parent) : DialUp(parent) {}

NmDialUp::~NmDialUp() {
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

QStringList NmDialUp::EnumerateEntries() {
    const QString nmcli = findNmcli();
    if (nmcli.isEmpty()) return {};
    QProcess listing;
    listing.setStandardErrorFile(QProcess::nullDevice());
    listing.start(nmcli, {QStringLiteral("-t"), QStringLiteral("-f"), QStringLiteral("NAME"),
                          QStringLiteral("connection"), QStringLiteral("show")});
    if (!listing.waitForStarted(ListTimeoutMs)) return {};
    listing.closeWriteChannel();
    if (!listing.waitForFinished(ListTimeoutMs)) {
        listing.kill();
        listing.waitForFinished(1000);
        return {};
    }
    if (listing.exitStatus() != QProcess::NormalExit || listing.exitCode() != 0) return {};
    return nm::profileNames(listing.readAllStandardOutput(), MaxEntries);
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
    const quint64 token = attempt_->token;
    // The secrets a profile reads depend on its type; the question runs in the background
    // like the dial itself.
    attempt_->typeQuery = startNmcli(
        nmcli,
        {QStringLiteral("-g"), QStringLiteral("connection.type"), QStringLiteral("connection"),
         QStringLiteral("show"), QStringLiteral("id"), EntryName},
        TypeQueryTimeoutMs, true,
        [this, token](QProcess*, int exitCode, QProcess::ExitStatus status) {
            if (attempt_ && attempt_->token == token)
                typeQueryFinished(status == QProcess::NormalExit && exitCode == 0);
        });
}

void NmDialUp::HangUp() {
    hangUp();
}

// done runs once the process has ended, or with exit code -1 when it could not start; always
// from the event loop, never inside start() or a signal of the process itself.
QProcess* NmDialUp::startNmcli(const QString& nmcli, const QStringList& arguments, int timeoutMs,
                               bool keepOutput, const Done& done) {
    auto* process = new QProcess(this);
    process->setProgram(nmcli);
    process->setArguments(arguments);
    if (!keepOutput) process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    connect(limit, &QTimer::timeout, process, &QProcess::kill);
    connect(
        process, &QProcess::finished, process,
        [process, done](int exitCode, QProcess::ExitStatus status) {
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
    process->closeWriteChannel();
    return process;
}

void NmDialUp::typeQueryFinished(bool succeeded) {
    QProcess* query = attempt_->typeQuery;
    attempt_->typeQuery = nullptr;
    if (succeeded) {
        attempt_->connectionType =
            nm::unescapeTerse(QString::fromUtf8(query->readAllStandardOutput()).trimmed());
    }
    query->deleteLater();
    attempt_->typeKnown = true;
    startUpWhenReady();
}

// The connection comes up once the type is known and no bring-down of this component is
// still under way: one of the same profile would otherwise take down the new connection.
void NmDialUp::startUpWhenReady() {
    if (!attempt_ || !attempt_->typeKnown || attempt_->up || !bringDowns_.isEmpty()) return;

    // The credentials reach nmcli only through a file that the user alone can read: an
    // argument or the environment could be read by every process of the machine.
    auto secrets = std::make_unique<QTemporaryDir>(privateFolderBase() +
                                                   QStringLiteral("/quendrix-dial-XXXXXX"));
    QTemporaryFile file(secrets->isValid() ? secrets->filePath(QStringLiteral("secrets-XXXXXX"))
                                           : QString());
    file.setAutoRemove(false);
    const QByteArray content =
        nm::passwdFile(attempt_->connectionType, attempt_->user, attempt_->password);
    attempt_->user.clear();
    attempt_->password.clear();
    const bool written = secrets->isValid() && file.open() &&
                         file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                         file.write(content) == content.size() && file.flush();
    const QString secretsPath = file.fileName();
    file.close();
    if (!written) {
        attempt_.reset();  // a dial that cannot start reports nothing
        return;
    }
    attempt_->secrets = std::move(secrets);

    const quint64 token = attempt_->token;
    attempt_->up =
        startNmcli(attempt_->nmcli,
                   {QStringLiteral("--wait"), QString::number(UpWaitSeconds),
                    QStringLiteral("connection"), QStringLiteral("up"), QStringLiteral("id"),
                    attempt_->profile, QStringLiteral("passwd-file"), secretsPath},
                   (UpWaitSeconds + 15) * 1000, false,
                   [this, token](QProcess*, int exitCode, QProcess::ExitStatus status) {
                       if (attempt_ && attempt_->token == token) upFinished(exitCode, status);
                   });
}

void NmDialUp::upFinished(int exitCode, QProcess::ExitStatus status) {
    const std::unique_ptr<Attempt> finished = std::move(attempt_);
    finished->up->deleteLater();
    finished->secrets.reset();  // the credentials file goes the moment nmcli is done
    if (status == QProcess::NormalExit && exitCode == 0) {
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
                                  startUpWhenReady();
                              });
}

void NmDialUp::hangUp() {
    if (attempt_) {
        const std::unique_ptr<Attempt> attempt = std::move(attempt_);
        if (attempt->typeQuery) stopProcess(attempt->typeQuery);
        const bool upStarted = attempt->up != nullptr;
        if (upStarted) stopProcess(attempt->up);
        attempt->secrets.reset();
        // Stopping nmcli does not stop NetworkManager, which may go on bringing it up.
        if (upStarted) bringDown(attempt->nmcli, attempt->profile);
    }
    if (!heldProfile_.isEmpty()) {
        const QString nmcli = heldNmcli_;
        const QString profile = heldProfile_;
        heldNmcli_.clear();
        heldProfile_.clear();
        bringDown(nmcli, profile);
    }
}

std::unique_ptr<DialUp> NmDialUpFactory::create() {
    return std::make_unique<NmDialUp>();
}

}  // namespace quendrix
