// SPDX-License-Identifier: MIT
#include "services/qt_shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <system_error>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <cerrno>
#include <csignal>
#include <memory>
#include <mutex>
#include <thread>

#include "services/wait_without_input.h"
#endif

namespace quendrix {

namespace {

bool beginsWithScheme(const QString& target) {
    // A scheme is a letter, then letters, digits, "+", "-" or ".", then ":". One character
    // before the colon is a drive letter, not a scheme.
    const qsizetype colon = target.indexOf(QLatin1Char(':'));
    if (colon < 2) return false;
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = target.at(i);
        const bool letter = c.isLetter() && c.unicode() < 0x80;
        const bool other = (c.isDigit() && c.unicode() < 0x80) || c == QLatin1Char('+') ||
                           c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!(letter || (i > 0 && other))) return false;
    }
    return true;
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// How long the desktop's launcher may take to say whether it found a program. A launcher
// that is still running then has handed the page to a browser that it waits for.
constexpr int LauncherVerdictMs = 2000;

// Starts the launcher with the URL as its one argument, no shell in between, so no
// character of a path or address can change what runs. It gets /dev/null for its standard
// files and no other descriptor of the program (a browser that inherits one would keep it
// open), and the signals' default handling. Returns its process id, or -1.
pid_t startLauncher(const QByteArray& program, const QByteArray& argument) {
    posix_spawn_file_actions_t files;
    if (::posix_spawn_file_actions_init(&files) != 0) return -1;
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0) {
        ::posix_spawn_file_actions_destroy(&files);
        return -1;
    }
    bool ready = ::posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0) == 0 &&
                 ::posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0) == 0 &&
                 ::posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0) == 0;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    ready = ready && ::posix_spawn_file_actions_addclosefrom_np(&files, 3) == 0;
#endif
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    ready = ready && ::posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
            ::posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
            ::posix_spawnattr_setflags(&attributes,
                                       POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
    pid_t pid = -1;
    if (ready) {
        QByteArray programCopy = program;
        QByteArray argumentCopy = argument;
        char* arguments[] = {programCopy.data(), argumentCopy.data(), nullptr};
        if (::posix_spawn(&pid, program.constData(), &files, &attributes, arguments, environ) != 0)
            pid = -1;
    }
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&files);
    return pid;
}

// One launcher, started and reaped by a thread of its own: the thread waits for its end
// however long it runs, so an ended launcher never stays a zombie, and the program keeps no
// descriptor of it.
struct LauncherRun {
    std::mutex mutex;
    bool startTried = false;
    bool started = false;
    bool ended = false;
    int status = 0;
    // Whether the window thread still waits for the verdict and is to be woken.
    bool awaited = true;
};

OpenOutcome verdictOf(int status) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return OpenOutcome::Opened;
    // xdg-open's status 2: the file named does not exist.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return OpenOutcome::FileMissing;
    return OpenOutcome::NoProgram;
}

// The desktop is asked through xdg-open, as Qt's own desktop services do it on these
// systems, but waiting for its verdict: its exit status tells that nothing is set up to
// open the page, which Qt's detached start never learns. The verdict is awaited without
// freezing the windows (they take no input meanwhile); a launcher still running at the limit
// is left to run on its own.
std::optional<OpenOutcome> openWithXdgOpen(const QUrl& url) {
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) return std::nullopt;
    const QByteArray program = QFile::encodeName(xdgOpen);
    const QByteArray argument = url.toString(QUrl::FullyEncoded).toUtf8();
    const QDeadlineTimer limit(LauncherVerdictMs);
    auto run = std::make_shared<LauncherRun>();
    try {
        std::thread([run, program, argument] {
            pid_t pid = -1;
            {
                // Started under the lock: past the limit, when nobody waits for a verdict any
                // more, it is too late to open anything.
                const std::lock_guard lock(run->mutex);
                if (!run->awaited) return;
                pid = startLauncher(program, argument);
                run->startTried = true;
                run->started = pid > 0;
                wakeWindowThread();
            }
            if (pid <= 0) return;
            int status = 0;
            while (::waitpid(pid, &status, 0) < 0) {
                if (errno == EINTR) continue;
                status = 0;  // reaped elsewhere: nothing tells how it went
                break;
            }
            const std::lock_guard lock(run->mutex);
            run->ended = true;
            run->status = status;
            if (run->awaited) wakeWindowThread();
        }).detach();
    } catch (const std::system_error&) {
        return std::nullopt;  // no thread to watch a launcher: Qt's own start
    }
    waitWithoutInput(
        [&run] {
            const std::lock_guard lock(run->mutex);
            return (run->startTried && !run->started) || run->ended;
        },
        limit);
    const std::lock_guard lock(run->mutex);
    run->awaited = false;
    // A launcher not even started by the limit is never started.
    if (!run->started) return OpenOutcome::NoProgram;
    if (!run->ended) return OpenOutcome::Opened;
    return verdictOf(run->status);
}
#endif

// Looked up by the path's own bytes: a name that is no valid text does not survive the
// URL's text.
bool localFileExists(const std::string& target, const QUrl& url) {
#if defined(Q_OS_WIN)
    (void)target;
    return QFileInfo::exists(url.toLocalFile());
#else
    (void)url;
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(target), error);
#endif
}

}  // namespace

QUrl shellOpenUrl(const std::string& target) {
    const QString text = QString::fromUtf8(target.data(), static_cast<qsizetype>(target.size()));
    if (beginsWithScheme(text)) return QUrl(text);
#if defined(Q_OS_WIN)
    QString path = text;
    if (QDir::isRelativePath(path)) path = QDir::current().absoluteFilePath(path);
    return QUrl::fromLocalFile(path);
#else
    QByteArray path = QByteArray::fromStdString(target);
    // Leading "//" would make the next name a host of the file URL; here it is only the
    // root folder followed by a separator (a page written into "/" is "//title.htm").
    qsizetype slashes = 0;
    while (slashes < path.size() && path.at(slashes) == '/') ++slashes;
    if (slashes > 1) path.remove(0, slashes - 1);
    if (!path.startsWith('/')) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (!error) path = QByteArray::fromStdString(current.native()) + '/' + path;
    }
    QUrl url = QUrl::fromLocalFile(QFile::decodeName(path));
    if (QFile::encodeName(url.toLocalFile()) == path) return url;
    // A name that is no valid text: the URL carries its bytes percent-encoded, as a file
    // URL may.
    url.setPath(QString::fromLatin1(path.toPercentEncoding("/")), QUrl::StrictMode);
    return url;
#endif
}

OpenOutcome QtShell::open(const std::string& target) {
    // Nothing names no file; the current folder is not what was meant, and there is
    // nothing to report.
    if (target.empty()) return OpenOutcome::Opened;
    const QUrl url = shellOpenUrl(target);
    if (url.isLocalFile() && !localFileExists(target, url)) return OpenOutcome::FileMissing;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (const std::optional<OpenOutcome> outcome = openWithXdgOpen(url)) return *outcome;
#endif
    return QDesktopServices::openUrl(url) ? OpenOutcome::Opened : OpenOutcome::NoProgram;
}

}  // namespace quendrix
