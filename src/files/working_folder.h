// SPDX-License-Identifier: MIT
// Taking a folder as the working folder: the applet's class files and the slides' images
// are copied into it.
#pragma once

#include <string>

#include "project/program_state.h"

namespace quendrix {

// The folder becomes the working folder and gets the applet; raises EConvertError (after
// the class files) when the slide count is not a number.
void useAsWorkingDir(ProgramState& state, const std::string& folder);

// Copies the class files from the program's folder and every slide's image from the former
// working folder into the working folder.
void deployApplet(const ProgramState& state);

}  // namespace quendrix
