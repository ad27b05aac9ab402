// SPDX-License-Identifier: MIT
// Work that can wait until the program's first window is on the screen: a process asked for
// during the start must not take the processor from that start. While no start is under way
// the work runs from the next turn of the loop.
#pragma once

#include <QObject>
#include <functional>

namespace quendrix {

// Runs work from the loop, once no start holds it back; never when context has gone first.
void runAfterStart(QObject* context, std::function<void()> work);

// From now until releaseAfterStart, work handed to runAfterStart waits.
void holdAfterStart();

// Runs what waited, in its order, from the loop; later work waits no more.
void releaseAfterStart();

}  // namespace quendrix
