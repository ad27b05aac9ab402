// SPDX-License-Identifier: MIT
#include "files/working_folder.h"

#include "platform/deploy.h"

namespace quendrix {

void deployApplet(const ProgramState& state, Progress* progress) {
    const auto& slides = state.project.SlideTable;
    deployApplet({state.programDir, state.previousWorkingDir, state.workingDir,
                  state.project.Settings.SlideCount,
                  [&slides](int k) -> std::string_view { return slides[k].BkImage; }},
                 progress);
}

}  // namespace quendrix
