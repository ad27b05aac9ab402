// SPDX-License-Identifier: MIT
// Filling the working folder: the applet's class files and the slides' images are copied
// into it.
#pragma once

#include "platform/progress.h"
#include "project/program_state.h"

namespace quendrix {

// Copies the class files from where the program's files are installed and every slide's
// image from the former working folder into the working folder, telling `progress` (when
// given) which copy is under way; raises EConvertError (after the class files) when the
// slide count is not a number.
void deployApplet(const ProgramState& state, Progress* progress = nullptr);

}  // namespace quendrix
