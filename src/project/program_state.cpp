// SPDX-License-Identifier: MIT
#include "project/program_state.h"

#include <stdexcept>

namespace quendrix {

void ProgramState::takeWorkingDir(const std::string& folder) {
    previousWorkingDir = workingDir;
    workingDir = folder;
    if (previousWorkingDir.empty()) previousWorkingDir = workingDir;
}

void ProgramState::requireWorkingDir() const {
    // The error box adds the final ".".
    if (workingDir.empty()) throw std::runtime_error("Choose a working directory first");
}

}  // namespace quendrix
