// SPDX-License-Identifier: MIT
// nmcli's text forms as the dial-up reads and writes them, with arbitrary bytes: a listing
// gives at most the asked number of names, none empty; terse fields read back what was
// escaped into them; a secret's escaped form holds no raw line break or control character,
// and nmcli's passwd-file reader (blanks around a value stripped, backslash escapes read)
// gives the value back exactly; the passwd-file has one "key:value" line per secret.
//
// The input: a connection type, a user name and a password, split at the first two NULs;
// the whole input is also read as a listing. Inputs past 64 KiB are passed over: the
// dial-up reads at most 1 MiB of any answer, and the readers take each line once.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

#include "services/nm_text.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// nmcli's reader of a passwd-file value, written from what it is documented to do.
QByteArray readPasswdValue(const QByteArray& raw) {
    qsizetype first = 0;
    qsizetype end = raw.size();
    while (first < end && isBlank(raw.at(first))) ++first;
    while (end > first && isBlank(raw.at(end - 1))) --end;
    QByteArray value;
    for (qsizetype i = first; i < end; ++i) {
        const char c = raw.at(i);
        if (c == '\\' && i + 1 < end && raw.at(i + 1) == '\\') {
            value += '\\';
            ++i;
        } else if (c == '\\' && i + 3 < end && isOctal(raw.at(i + 1)) && isOctal(raw.at(i + 2)) &&
                   isOctal(raw.at(i + 3))) {
            value += static_cast<char>(((raw.at(i + 1) - '0') << 6) | ((raw.at(i + 2) - '0') << 3) |
                                       (raw.at(i + 3) - '0'));
            i += 3;
        } else {
            value += c;
        }
    }
    return value;
}

QString escapeTerse(const QString& field) {
    QString escaped;
    for (const QChar c : field) {
        if (c == QLatin1Char(':') || c == QLatin1Char('\\')) escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

void checkSecret(const QString& value) {
    const QByteArray escaped = quendrix::nm::escapePasswdValue(value);
    for (const char c : escaped)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    if (readPasswdValue(escaped) != value.toUtf8()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrix::nm;
    if (size > 64 * 1024) return 0;
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    for (const int limit : {0, 1, 20}) {
        const QStringList names = dialUpProfileNames(input, limit);
        if (names.size() > limit) std::abort();
        for (const QString& name : names)
            if (name.isEmpty() || name.contains(QLatin1Char('\n'))) std::abort();
    }
    for (const QString& name : profileNames(input))
        if (name.isEmpty() || name.contains(QLatin1Char('\n'))) std::abort();

    const QList<QByteArray> parts = input.split('\0');
    const QString type = QString::fromUtf8(parts.value(0));
    const QString user = QString::fromUtf8(parts.value(1));
    const QString password = QString::fromUtf8(parts.value(2));

    // Fields escaped as nmcli escapes them and joined read back as they were.
    const QStringList fields = {type, user, password};
    QStringList escaped;
    for (const QString& field : fields) escaped << escapeTerse(field);
    if (terseFields(escaped.join(QLatin1Char(':'))) != fields) std::abort();
    for (const QString& field : fields)
        if (unescapeTerse(escapeTerse(field)) != field) std::abort();

    checkSecret(user);
    checkSecret(password);

    // The passwd-file: "key:value" lines, each value one of the two secrets.
    const QByteArray file = passwdFile(type, user, password);
    if (!file.isEmpty() && !file.endsWith('\n')) std::abort();
    const QList<QByteArray> lines = file.split('\n');
    if (lines.size() > 20) std::abort();
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) std::abort();
        const QByteArray value = readPasswdValue(line.mid(colon + 1));
        if (value.isEmpty() || (value != user.toUtf8() && value != password.toUtf8())) std::abort();
    }
    return 0;
}
