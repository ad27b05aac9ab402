#include "services/nm_text.h"

#include <array>
#include <initializer_list>

namespace quendrix::nm {

namespace {

enum class Credential { user, password };

struct SecretKey {
    const char* key;
    Credential credential;
};

struct TypeKeys {
    const char* type;
    std::initializer_list<SecretKey> keys;
};

// Setting names must be ones nmcli knows: it refuses the whole file for an unknown one.
// Keys that are no secrets (the user names) are read only where nmcli asks for them, and
// harmless elsewhere.
const std::array<TypeKeys, 7>& secretKeys() {
    static const std::array<TypeKeys, 7> table{{
        {"vpn",
         {{"vpn.user-name", Credential::user}, {"vpn.secrets.password", Credential::password}}},
        {"gsm", {{"gsm.username", Credential::user}, {"gsm.password", Credential::password}}},
        {"cdma", {{"cdma.username", Credential::user}, {"cdma.password", Credential::password}}},
        {"pppoe", {{"pppoe.username", Credential::user}, {"pppoe.password", Credential::password}}},
        {"bluetooth", {{"gsm.username", Credential::user}, {"gsm.password", Credential::password}}},
        {"802-11-wireless",
         {{"802-1x.identity", Credential::user},
          {"802-1x.password", Credential::password},
          {"802-11-wireless-security.psk", Credential::password}}},
        {"802-3-ethernet",
         {{"802-1x.identity", Credential::user}, {"802-1x.password", Credential::password}}},
    }};
    return table;
}

bool fitsOnALine(const QString& value) {
    return !value.isEmpty() && !value.contains(QLatin1Char('\n')) &&
           !value.contains(QLatin1Char('\r'));
}

void addLine(QByteArray& file, QStringList& written, const SecretKey& key, const QString& user,
             const QString& password) {
    const QString& value = key.credential == Credential::user ? user : password;
    const QString name = QString::fromLatin1(key.key);
    if (!fitsOnALine(value) || written.contains(name)) return;
    written << name;
    file += key.key;
    file += ':';
    file += value.toUtf8();
    file += '\n';
}

}  // namespace

QString unescapeTerse(const QString& field) {
    QString plain;
    plain.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar c = field.at(i);
        if (c == QLatin1Char('\\') && i + 1 < field.size() &&
            (field.at(i + 1) == QLatin1Char(':') || field.at(i + 1) == QLatin1Char('\\'))) {
            plain += field.at(++i);
        } else {
            plain += c;
        }
    }
    return plain;
}

QStringList profileNames(const QByteArray& listing, int limit) {
    QStringList names;
    for (const QByteArray& line : listing.split('\n')) {
        if (names.size() >= limit) break;
        const QString name = unescapeTerse(QString::fromUtf8(line));
        if (!name.isEmpty()) names << name;
    }
    return names;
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
    if (known) return file;
    for (const TypeKeys& entry : secretKeys()) {
        for (const SecretKey& key : entry.keys) addLine(file, written, key, user, password);
    }
    return file;
}

}  // namespace quendrix::nm
