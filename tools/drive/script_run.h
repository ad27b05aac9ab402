// SPDX-License-Identifier: MIT
// Runs a read script against the program: compares what each command printed with the
// lines expected under it, or prints the whole transcript.
#pragma once

#include <QByteArray>

#include "script.h"

namespace quendrix::drive {

enum Outcome { Matches = 0, Differs = 1, CannotRun = 2 };
enum class Mode { Compare, Print };

// What the program's own start does to the application object before the windows exist.
void prepareApplication();

// The current folder is the scratch folder already; fileName names the script in reports.
// Before each command its line number goes to progressFd (when not -1), so that whoever
// waits for this process can name the command it was in if it ends abruptly.
int runScript(const Script& script, const QByteArray& scratchPath, const QByteArray& fileName,
              Mode mode, int progressFd = -1);

}  // namespace quendrix::drive
