// SPDX-License-Identifier: MIT
// A slide's background image: a file chosen with Browse is copied into the working folder,
// a name typed into the field is taken as it is.
#pragma once

#include <string>

#include "project/program_state.h"

namespace quendrix {

// Copies the chosen file into the working folder and makes it the current slide's image;
// returns the name the slide now holds. A path that names nothing raises "File not found"
// and changes nothing.
std::string importBackgroundImage(ProgramState& state, const std::string& chosenFile);

// The typed name becomes the current slide's image.
void takeTypedBackgroundImage(ProgramState& state, std::string typed);

}  // namespace quendrix
