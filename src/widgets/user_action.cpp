// SPDX-License-Identifier: MIT
#include "widgets/user_action.h"

#include <QtGlobal>
#include <stdexcept>
#include <utility>

namespace quendrix {

namespace {

// Runs a callback and stops what it throws: runUserAction catches it and report hands it to the
// one handler kept in this static, or to qWarning while none is set.
UserActionErrorHandler& installedHandler() {
    static UserActionErrorHandler handler;
    return handler;
}

void report(const std::exception& error) {
    const UserActionErrorHandler& handler = installedHandler();
    if (!handler) {
        qWarning("%s", error.what());
        return;
    }
    try {
        handler(error);
    } catch (const std::exception& failure) {
        // The handler itself failed: still nothing may leave the event dispatch.
        qWarning("%s", failure.what());
    } catch (...) {
        qWarning("error handler failed");
    }
}

}  // namespace

void setUserActionErrorHandler(UserActionErrorHandler handler) {
    installedHandler() = std::move(handler);
}

void runUserAction(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        report(error);
    } catch (...) {
        // The handler takes a std::exception, so other thrown types are announced by a substitute;
        // std::current_exception() still gives the original.
        report(std::runtime_error("Unknown error"));
    }
}

}  // namespace quendrix
