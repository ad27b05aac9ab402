// SPDX-License-Identifier: MIT
// Where everything the driver and its stand-ins print goes while a command runs; the
// session takes the lines after each command.
#pragma once

#include <QByteArray>
#include <QList>

namespace quendrix::drive {

class Transcript {
public:
    static void print(const QByteArray& line);
    static void print(const QList<QByteArray>& lines);
    static QList<QByteArray> take();
};

}  // namespace quendrix::drive
