// SPDX-License-Identifier: MIT
#include "services/nm_text.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <iterator>

namespace quendrix::nm {

namespace {

// Turns nmcli's terse listings into lists of profile names and builds the passwd-file text that
// carries a user name and password to it. A two-field listing goes line by line through
// terseFields and isDialUpType, while a one-field listing only has its escapes undone. In the
// other direction passwdFile picks keys from a fixed table and addLine writes one escaped line for
// each. Nothing is kept between calls but constant tables.
enum class Credential { user, password };

struct SecretKey {
    const char* key;
    Credential credential;
};

struct TypeKeys {
    const char* type;
    // Only refers to an array held elsewhere. The arrays last because the table is static and
    // brace-initialised in place; an entry copied from a local list would dangle.
    std::initializer_list<SecretKey> keys;
};

// Setting names must be ones nmcli knows: it refuses the whole file for an unknown one.
// Keys that are no secrets (the user names) are read only where nmcli asks for them, and
// harmless elsewhere.
const std::array<TypeKeys, 8>& secretKeys() {
    // Wider than DialUpTypes: the last two types can be given secrets, yet their profiles are not
    // listed as dial-up.
    static const std::array<TypeKeys, 8> table{{
        {"vpn",
         {{"vpn.user-name", Credential::user}, {"vpn.secrets.password", Credential::password}}},
        {"gsm", {{"gsm.username", Credential::user}, {"gsm.password", Credential::password}}},
        {"cdma", {{"cdma.username", Credential::user}, {"cdma.password", Credential::password}}},
        {"pppoe", {{"pppoe.username", Credential::user}, {"pppoe.password", Credential::password}}},
        {"bluetooth", {{"gsm.username", Credential::user}, {"gsm.password", Credential::password}}},
        {"wireguard", {{"wireguard.private-key", Credential::password}}},
        {"802-11-wireless",
         {{"802-1x.identity", Credential::user},
          {"802-1x.password", Credential::password},
          {"802-11-wireless-security.psk", Credential::password}}},
        {"802-3-ethernet",
         {{"802-1x.identity", Credential::user}, {"802-1x.password", Credential::password}}},
    }};
    return table;
}

// The connection types that dial, as nmcli names them.
constexpr std::array<const char*, 6> DialUpTypes{"gsm",       "cdma", "pppoe",
                                                 "bluetooth", "vpn",  "wireguard"};

// Always writes three digits, so a digit that follows cannot be taken into the escape: a line feed
// (10) becomes \012. The byte must be unsigned for the top digit to stay within 0 to 3.
void appendOctal(QByteArray& out, unsigned char byte) {
    out += '\\';
    out += static_cast<char>('0' + ((byte >> 6) & 7));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
}

// What the reader takes for blank at either end of a value.
bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

void addLine(QByteArray& file, QStringList& written, const SecretKey& key, const QString& user,
             const QString& password) {
    const QString& value = key.credential == Credential::user ? user : password;
    const QString name = QString::fromLatin1(key.key);
    // The first line written for a key wins. An empty value returns before its key is recorded.
    if (value.isEmpty() || written.contains(name)) return;
    written << name;
    file += key.key;
    file += ':';
    file += escapePasswdValue(value);
    file += '\n';
}

}  // namespace

QString unescapeTerse(const QString& field) {
    QString plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        // A backslash before any other character, or at the very end, stays as it is. Stepping
        // over the escaped character keeps it from starting an escape of its own.
        if (c == QLatin1Char('\\') && i + 1 < field.size() &&
            (field.at(i + 1) == QLatin1Char(':') || field.at(i + 1) == QLatin1Char('\\'))) {
            plain += field.at(++i);
        } else {
            plain += c;
        }
    }
    return plain;
}

// Splits and unescapes in one pass, since after unescaping a ":" inside a name would look like a
// separator: "Home\:1:vpn" gives "Home:1" and "vpn".
QStringList terseFields(const QString& line) {
    QStringList fields;
    QString field;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\\') && i + 1 < line.size() &&
            (line.at(i + 1) == QLatin1Char(':') || line.at(i + 1) == QLatin1Char('\\'))) {
            field += line.at(++i);
        } else if (c == QLatin1Char(':')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no separator after it. It is added even when empty, so an empty line
    // gives one empty field and "a:" gives two.
    fields << field;
    return fields;
}

bool isDialUpType(const QString& connectionType) {
    const QString type = connectionType.trimmed();
    return std::any_of(std::begin(DialUpTypes), std::end(DialUpTypes),
                       [&type](const char* known) { return type == QLatin1String(known); });
}

QStringList dialUpProfileNames(const QByteArray& listing, int limit) {
    QStringList names;
    for (const QByteArray& line : listing.split('\n')) {
        if (names.size() >= limit) break;
        const QStringList fields = terseFields(QString::fromUtf8(line));
        // Exactly two fields are required, which also drops the empty piece that split leaves
        // after a final line break.
        if (fields.size() != 2 || fields[0].isEmpty() || !isDialUpType(fields[1])) continue;
        names << fields[0];
    }
    return names;
}

// The line is not split, so a ":" without an escape stays part of the name.
QStringList profileNames(const QByteArray& listing) {
    QStringList names;
    for (const QByteArray& line : listing.split('\n')) {
        const QString name = unescapeTerse(QString::fromUtf8(line));
        if (!name.isEmpty()) names << name;
    }
    return names;
}

QByteArray escapePasswdValue(const QString& value) {
    const QByteArray bytes = value.toUtf8();
    qsizetype first = 0;
    while (first < bytes.size() && isAsciiSpace(bytes.at(first))) ++first;
    // For a value of blanks only, first has already reached the end, so this loop does not run and
    // every byte is escaped below as a leading blank. For " a b " the result is "\040a b\040", the
    // inner blank untouched.
    qsizetype end = bytes.size();
    while (end > first && isAsciiSpace(bytes.at(end - 1))) --end;
    QByteArray escaped;
    escaped.reserve(bytes.size() * 2);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Unsigned, so that the bytes of non-ASCII UTF-8 text, 0x80 and up, do not compare as
        // negative and fall under the control characters.
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        if (byte == '\\') {
            escaped += "\\\\";
        } else if (byte < 0x20 || byte == 0x7F || i < first || i >= end) {
            // Octal, the form the reader's own escaping writes: it never depends on the
            // character that follows.
            appendOctal(escaped, byte);
        } else {
            escaped += static_cast<char>(byte);
        }
    }
    return escaped;
}

QByteArray passwdFile(const QString& connectionType, const QString& user, const QString& password) {
    QByteArray file;
    QStringList written;
    bool known = false;
    for (const TypeKeys& entry : secretKeys()) {
        if (connectionType.trimmed() != QLatin1String(entry.type)) continue;
        known = true;
        for (const SecretKey& key : entry.keys) addLine(file, written, key, user, password);
    }
    // Tests the type, not the text: a known type with nothing to write, such as "wireguard" with
    // only a user name, gives an empty file rather than the keys of other types.
    if (known) return file;
    // Several types share keys, and written drops the repeats: with both values set, the table's
    // 16 keys make 12 lines.
    for (const TypeKeys& entry : secretKeys()) {
        for (const SecretKey& key : entry.keys) addLine(file, written, key, user, password);
    }
    return file;
}

}  // namespace quendrix::nm
