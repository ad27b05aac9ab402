// SPDX-License-Identifier: MIT
// What `print` shows besides controls: the program's variables, a slide of the table, the
// preview, the clipboard, and files and folders on disk.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace quendrix::drive {

// "NAME = VALUE" for a variable of the program, or nothing when it has none of that name.
std::optional<QByteArray> describeVariable(const QByteArray& name);

// "slide N: BkImage ... Params ...", or nothing when the table has no slide N.
std::optional<QByteArray> describeSlide(int number);

QList<QByteArray> describePreview();
QList<QByteArray> describeClipboard(const QString& text);

// path is as the script wrote it, "@" replaced.
QList<QByteArray> describeFile(const QByteArray& path);
QList<QByteArray> describeFolder(const QByteArray& path);

}  // namespace quendrix::drive
