// SPDX-License-Identifier: MIT
#include "transcript.h"

#include <utility>

namespace quendrix::drive {

namespace {
// Collects printed lines in one process-wide list, in print order, until take hands them over and
// leaves the list empty for the next command.
QList<QByteArray>& pending() {
    static QList<QByteArray> lines;
    return lines;
}
}  // namespace

void Transcript::print(const QByteArray& line) {
    pending().append(line);
}

void Transcript::print(const QList<QByteArray>& lines) {
    pending().append(lines);
}

QList<QByteArray> Transcript::take() {
    return std::exchange(pending(), {});
}

}  // namespace quendrix::drive
