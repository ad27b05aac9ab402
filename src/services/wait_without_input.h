// SPDX-License-Identifier: MIT
// Waiting on the window thread for what happens elsewhere (work on another thread, the
// desktop's launcher): the windows go on painting and the timers firing, but no click, key,
// wheel or close reaches any window of the program until the wait ends.
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <functional>

#include "services/message_box_watch.h"

namespace quendrix {

// Handles the window thread's events, refusing input, until `finished` holds or `limit`
// expires; returns whether it finished. Whatever makes `finished` hold on another thread
// calls wakeWindowThread() after it, so that the wait looks again.
bool waitWithoutInput(const std::function<bool()>& finished,
                      QDeadlineTimer limit = QDeadlineTimer(QDeadlineTimer::Forever));

// How many waits are under way on the window thread, one inside the other. A handler that a
// wait's events run (a timer's) is a handler of its own, not a part of the one that waits.
int waitsUnderWay();

// Makes a wait of the window thread look at its condition again; callable from any thread
// while the window thread waits.
void wakeWindowThread();

// While one lives, the program's windows take no input: what the user does meanwhile is
// dropped, not kept for later. A modal box that comes up meanwhile (opened by a timer) is
// answered as usual. Refusals nest. It counts as an open message box, so that a
// held spinner arrow lets go (its release would be dropped) and takes no step meanwhile.
class InputRefusal {
public:
    InputRefusal();
    ~InputRefusal();
    InputRefusal(const InputRefusal&) = delete;
    InputRefusal& operator=(const InputRefusal&) = delete;

private:
    OpenMessageBox asABox_;
};

}  // namespace quendrix
