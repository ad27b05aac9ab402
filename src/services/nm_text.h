// The two text forms that NetworkManager's command-line client speaks with the dial-up:
// its terse listing and its passwd-file of secrets.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quendrix::nm {

// A field of nmcli's terse output with its escapes ("\:" and "\\") undone.
QString unescapeTerse(const QString& field);

// The profile names of a terse one-field listing, in its order, empty names skipped, at
// most limit of them.
QStringList profileNames(const QByteArray& listing, int limit);

// A passwd-file for a profile of the given connection type ("vpn", "gsm", ...): the user
// name and password under the keys that type reads; for an unknown type, under the keys
// of every type known here. An empty value, or one that holds a line break (which the
// file cannot carry), is left out.
QByteArray passwdFile(const QString& connectionType, const QString& user, const QString& password);

}  // namespace quendrix::nm
