// SPDX-License-Identifier: MIT
#include "files/working_folder.h"

#include <array>

#include "platform/deploy.h"

namespace quendrix {

void deployApplet(const ProgramState& state, Progress* progress) {
    const auto& slides = state.project.SlideTable;
    // Each class file where it is installed: a user may put them into a data folder of
    // their own.
    const std::array<std::string, 2> classFiles = {state.programFile(ClassFileNames[0]),
                                                   state.programFile(ClassFileNames[1])};
    DeploySources sources{state.programDir, state.previousWorkingDir, state.workingDir,
                          state.project.Settings.SlideCount,
                          [&slides](int k) -> std::string_view { return slides[k].BkImage; }};
    sources.classFiles = {classFiles[0], classFiles[1]};
    deployApplet(sources, progress);
}

}  // namespace quendrix
