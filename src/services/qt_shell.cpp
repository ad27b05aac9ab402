// SPDX-License-Identifier: MIT
#include "services/qt_shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <optional>
#include <system_error>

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

// The desktop is asked through xdg-open, as Qt's own desktop services do it on these
// systems, but waiting for its verdict: its exit status tells that nothing is set up to
// open the page, which Qt's detached start never learns. The URL is one argument of an
// argument list, no shell in between, so no character of a path or address can change
// what runs.
std::optional<OpenOutcome> openWithXdgOpen(const QUrl& url) {
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) return std::nullopt;
    auto* launcher = new QProcess(QCoreApplication::instance());
    launcher->setProgram(xdgOpen);
    launcher->setArguments({url.toString(QUrl::FullyEncoded)});
    // No pipe to the program: a browser that inherits one must not keep it open.
    launcher->setStandardInputFile(QProcess::nullDevice());
    launcher->setStandardOutputFile(QProcess::nullDevice());
    launcher->setStandardErrorFile(QProcess::nullDevice());
    launcher->start();
    if (!launcher->waitForStarted()) {
        delete launcher;
        return OpenOutcome::NoProgram;
    }
    if (!launcher->waitForFinished(LauncherVerdictMs)) {
        QObject::connect(launcher, &QProcess::finished, launcher, &QObject::deleteLater);
        return OpenOutcome::Opened;
    }
    const bool opened = launcher->exitStatus() == QProcess::NormalExit && launcher->exitCode() == 0;
    // xdg-open's status 2: the file named does not exist.
    const bool missing =
        launcher->exitStatus() == QProcess::NormalExit && launcher->exitCode() == 2;
    delete launcher;
    if (opened) return OpenOutcome::Opened;
    return missing ? OpenOutcome::FileMissing : OpenOutcome::NoProgram;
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
