// SPDX-License-Identifier: MIT
// The two kinds of error that end a command and reach the application's error box.
#pragma once

#include <stdexcept>
#include <string>

namespace quendrix {

// A text that the number parse could not read as an integer.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failed file operation, with the runtime's text for the system error number.
class EInOutError : public std::runtime_error {
public:
    EInOutError(int errorNumber, const std::string& text)
        : std::runtime_error(text), errorNumber_(errorNumber) {}
    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

// The runtime's input/output text for an errno value.
std::string ioErrorText(int errorNumber);

[[noreturn]] void raiseIoError(int errorNumber);

}  // namespace quendrix
