// SPDX-License-Identifier: MIT
// How the driver writes texts into its output: quoted with escapes, with the scratch
// folder's path written as "@", and the bytes of a file's lines.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

namespace quendrix::drive {

// The folder that "@" stands for; empty until the driver has made it.
void setScratchFolder(const QByteArray& path);
const QByteArray& scratchFolder();

// An argument of the script with "@" at its start replaced by the scratch folder.
QByteArray expandScratch(const QByteArray& argument);

// A text in double quotes: '"' and '\' escaped, bytes below 0x20 and 0x7F as \n, \r, \t or
// \xHH, the characters of valid UTF-8 as they are and any other byte (of a name that is no
// valid text) as \xHH; a text that begins with the scratch folder's path has "@" in its
// place.
QByteArray quote(const QByteArray& utf8);
QByteArray quote(const QString& text);

// A line of a file as the driver shows it: bytes from 0x80 and below 0x20 as \xHH.
QByteArray fileLineBytes(const QByteArray& line);

// A text split at its line breaks (CR LF, LF or CR); a break at the very end starts no
// further line, and an empty text has no lines.
QList<QByteArray> splitTextLines(const QByteArray& text);

// A file's lines: each ends with LF (a CR before it belongs to the line end) or at the end
// of the file. notCrlfAt is the number (from 1) of the first line that does not end with
// CR LF, 0 when every line does.
struct FileLines {
    QList<QByteArray> lines;
    int notCrlfAt = 0;
};
FileLines splitFileLines(const QByteArray& bytes);

// "#RRGGBB" in capitals.
QByteArray colorCode(const QColor& color);

}  // namespace quendrix::drive
