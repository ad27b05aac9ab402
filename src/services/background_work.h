// SPDX-License-Identifier: MIT
// Long work (a page written, a folder filled with pictures) done off the window thread while
// the window waits for it, painting and taking no input.
#pragma once

#include <functional>

#include "platform/progress.h"

class QWidget;

namespace quendrix {

// How long work may take before a window says what it is doing.
inline constexpr int ProgressWindowAfterMs = 500;

// Runs `work` on the program's work thread and waits for it without taking input
// (waitWithoutInput). Past ProgressWindowAfterMs a small window over `window` shows what the
// work last told its Progress, until the work ends. Returns when the work has ended; an
// exception of the work is raised again here, on the window thread, as it was raised.
// The work must not touch any widget. Without a thread to run on, the work runs here.
void runWhileWaiting(QWidget* window, const std::function<void(Progress&)>& work);

}  // namespace quendrix
