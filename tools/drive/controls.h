// SPDX-License-Identifier: MIT
// The program's windows and controls as a script names them, and what `print` shows of
// each: its value by kind, whether it takes input and whether it is shown.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QWidget>
#include <optional>

namespace quendrix {
class Application;
}

namespace quendrix::drive {

// The program the script runs, from `start` to its end; null outside that time.
void setProgramUnderTest(Application* application);
Application* programUnderTest();

// A control found by its script name: the object and the window it belongs to (for a
// window named on its own, both are the window).
struct Control {
    QByteArray name;
    QObject* object = nullptr;
    QWidget* window = nullptr;
    bool isWindow() const { return object == window; }
};

// The window of this variable name ("main_window", "AboutWindow", ...), or null.
QWidget* windowByName(const QByteArray& name);

// "window.control", "control" (of main_window) or a window's own name; nothing when the
// program has no such control.
std::optional<Control> findControl(const QByteArray& name);

// The control's value as `print` shows it, by its kind.
QByteArray controlValue(const Control& control);

// It does not take input: it or its window is disabled.
bool isDisabled(const Control& control);
// It or its window is not shown. A control on a tab page that is not the active one counts
// as shown (no command switches pages); a minimised window counts as shown.
bool isHidden(const Control& control);

// The whole line of `print CONTROL`: "NAME = VALUE", then " disabled", then " hidden".
QByteArray describe(const Control& control);

}  // namespace quendrix::drive
