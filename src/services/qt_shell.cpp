#include "services/qt_shell.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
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
// Some platform plugins (offscreen, minimal) have no desktop services and refuse every
// URL; the desktop is then asked through xdg-open, as the windowing plugins do it
// themselves: the URL as one argument of an argument list, no shell in between, so no
// character of a path or address can change what runs.
void openWithXdgOpen(const QUrl& url) {
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty()) return;
    QProcess::startDetached(xdgOpen, {url.toString(QUrl::FullyEncoded)});
}
#endif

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

void QtShell::open(const std::string& target) {
    // Nothing names no file; the current folder is not what was meant.
    if (target.empty()) return;
    const QUrl url = shellOpenUrl(target);
    if (QDesktopServices::openUrl(url)) return;
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    openWithXdgOpen(url);
#endif
}

}  // namespace quendrix
