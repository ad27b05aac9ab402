// SPDX-License-Identifier: MIT
// The message loop as the script runs it: between commands only what is pending is handled,
// so the program's timers fire when the script says (`tick`) or while real time passes
// (`wait`), never because the machine happened to be slow.
#pragma once

#include <QObject>
#include <functional>

namespace quendrix::drive {

class EventPump : public QObject {
    Q_OBJECT
public:
    // stopped tells when the program's loop has ended: nothing more is handled then.
    explicit EventPump(std::function<bool()> stopped);
    ~EventPump() override;

    // Handles what is pending, without waiting for timers.
    void settle();
    // Lets ms milliseconds of real time pass with the loop running and timers firing.
    void wait(int ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> stopped_;
    bool timersRun_ = false;
};

}  // namespace quendrix::drive
