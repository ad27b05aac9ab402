// SPDX-License-Identifier: MIT
// What a user does to a control, done the way the user's mouse and keyboard do it, so that
// the program's handlers run as they would. Each returns false, having printed why, when
// the control is not of a kind that takes the action.
#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

#include "controls.h"

namespace quendrix::drive {

// Called between two typed characters, so that what a key posted is handled before the
// next one, as in the program's own loop.
using Settle = std::function<void()>;

bool typeText(const Control& control, const QByteArray& text, const Settle& settle);
bool setText(const Control& control, const QByteArray& text);
bool pressKey(const Control& control, int key, const Settle& settle);
bool spin(const Control& control, bool up);
bool pick(const Control& control, int index);
bool click(const Control& control);
// Drops the files on the control as a file manager's drag does: the drag enters, moves and
// drops at the control's centre, on the control or the nearest window part above it that
// takes drops; prints "! CONTROL takes no drop" when none takes this one.
bool dropFiles(const Control& control, const QList<QByteArray>& paths);

}  // namespace quendrix::drive
