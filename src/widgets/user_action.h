// SPDX-License-Identifier: MIT
// A user's action on one of these controls (a double click, a key, a choice in a list) runs
// inside Qt's event dispatch, which no exception may cross. The action runs here instead:
// an error that escapes it goes to the handler the program installed.
#pragma once

#include <exception>
#include <functional>

namespace quendrix {

using UserActionErrorHandler = std::function<void(const std::exception&)>;

// The handler is called inside the catch block, so std::current_exception() is the error.
// Without one the error is only written to the debug output.
void setUserActionErrorHandler(UserActionErrorHandler handler);

void runUserAction(const std::function<void()>& action);

}  // namespace quendrix
