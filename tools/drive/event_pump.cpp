// SPDX-License-Identifier: MIT
#include "event_pump.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QTimer>
#include <algorithm>

namespace quendrix::drive {

namespace {
// Rounds of the loop after a command: a handler may post work that posts more work.
constexpr int SettleRounds = 5;
}  // namespace

EventPump::EventPump(std::function<bool()> stopped) : stopped_(std::move(stopped)) {
    QCoreApplication::instance()->installEventFilter(this);
}

EventPump::~EventPump() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

void EventPump::settle() {
    for (int round = 0; round < SettleRounds && !stopped_(); ++round) {
        QCoreApplication::sendPostedEvents();
        if (stopped_()) break;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // Objects given up with deleteLater go as the program's own loop lets them go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void EventPump::wait(int ms) {
    timersRun_ = true;
    const QDeadlineTimer deadline(ms, Qt::PreciseTimer);
    // Wakes the loop at the deadline even when nothing else happens; armed anew each round,
    // since the loop may wake early.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!deadline.hasExpired() && !stopped_()) {
        wake.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    timersRun_ = false;
    settle();
}

bool EventPump::eventFilter(QObject* watched, QEvent* event) {
    // The program's timers fire only while time passes; Qt's own (a cursor's blink, say)
    // are left alone, they are no part of what a script checks.
    if (event->type() == QEvent::Timer && !timersRun_ && qobject_cast<QTimer*>(watched) &&
        !watched->objectName().isEmpty())
        return true;
    return QObject::eventFilter(watched, event);
}

}  // namespace quendrix::drive
