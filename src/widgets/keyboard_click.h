// SPDX-License-Identifier: MIT
// Space and Enter do what a click does, for the program's own clickable controls (colour
// swatches, links) that the toolkit gives no keyboard of their own.
#pragma once

#include <functional>

class QKeyEvent;
class QWidget;

namespace quendrix {

// Whether the key, pressed on its own, clicks a focused control: Space, Return or the
// keypad's Enter, not held down.
bool isClickKey(const QKeyEvent& event);

// The widget takes the focus by Tab (a mouse click leaves the focus where it is, as it does
// for the command buttons) and runs click when a click key is pressed while it has it.
void clickOnKeys(QWidget* widget, std::function<void()> click);

}  // namespace quendrix
