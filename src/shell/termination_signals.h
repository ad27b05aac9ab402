// SPDX-License-Identifier: MIT
// The system's requests to end (SIGTERM, SIGHUP when the terminal goes, SIGINT and SIGQUIT
// from the keyboard) end the program as File > Exit does: the loop ends, the windows go and
// what the program dialled is hung up. Without them the process would die on the spot and
// leave its connection up.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace quendrix {

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    // From now on each of the signals runs onSignal from the event loop. One instance at a
    // time.
    explicit TerminationSignals(std::function<void()> onSignal);
    // The signals end the process at once again.
    ~TerminationSignals() override;

    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void readSignal();

    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quendrix
