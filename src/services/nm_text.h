// SPDX-License-Identifier: MIT
// The text forms that NetworkManager's command-line client speaks with the dial-up: its
// terse listings and its passwd-file of secrets.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quendrix::nm {

// A field of nmcli's terse output with its escapes ("\:" and "\\") undone.
QString unescapeTerse(const QString& field);

// The fields of one line of nmcli's terse output: split at every ":" that is not escaped,
// each field unescaped.
QStringList terseFields(const QString& line);

// Whether a profile of this connection type dials out (a modem, PPPoE, a phone over
// Bluetooth, a VPN or a tunnel), as opposed to the machine's own wired or wireless link.
bool isDialUpType(const QString& connectionType);

// The names of the dial-up profiles of a terse "NAME,TYPE" listing, in its order, empty
// names skipped, at most limit of them.
QStringList dialUpProfileNames(const QByteArray& listing, int limit);

// The names of a terse one-field "NAME" listing, in its order.
QStringList profileNames(const QByteArray& listing);

// A value as nmcli's passwd-file reader gives it back exactly: it strips blanks around a
// value and reads backslash escapes, so backslashes, control characters (line breaks
// among them) and the blanks at either end are escaped.
QByteArray escapePasswdValue(const QString& value);

// A passwd-file for a profile of the given connection type ("vpn", "gsm", ...): the user
// name and password under the keys that type reads; for an unknown type, under the keys
// of every type known here. An empty value is left out.
QByteArray passwdFile(const QString& connectionType, const QString& user, const QString& password);

}  // namespace quendrix::nm
