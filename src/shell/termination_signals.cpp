// SPDX-License-Identifier: MIT
#include "shell/termination_signals.h"

#include <QSocketNotifier>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#endif

namespace quendrix {

#ifdef Q_OS_UNIX

namespace {

// Ctrl+C (SIGINT) and Ctrl+\ (SIGQUIT) at the terminal the program was started from are
// the user's own ways to stop it: they end it as SIGTERM does, hanging up included.
constexpr std::array<int, 4> EndingSignals{SIGTERM, SIGHUP, SIGINT, SIGQUIT};

// The two ends of the pipe from the signal handler to the loop: a handler may do next to
// nothing, so it only writes a byte, which the loop reads. Neither end blocks: a handler
// that found the pipe full would otherwise wait for good.
std::array<int, 2> pipeEnds{-1, -1};

extern "C" void noteSignal(int /*signal*/) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeEnds.data()) != 0)
        return;
    notifier_ = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : EndingSignals) ::sigaction(signal, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
    if (!notifier_) return;
    for (const int signal : EndingSignals) std::signal(signal, SIG_DFL);
    delete notifier_;
    for (int& end : pipeEnds) ::close(std::exchange(end, -1));
}

void TerminationSignals::readSignal() {
    char byte = 0;
    [[maybe_unused]] const ssize_t read = ::read(pipeEnds[1], &byte, 1);
    if (onSignal_) onSignal_();
}

#else

TerminationSignals::TerminationSignals(std::function<void()> onSignal)
    : onSignal_(std::move(onSignal)) {}

TerminationSignals::~TerminationSignals() = default;

void TerminationSignals::readSignal() {}

#endif

}  // namespace quendrix
