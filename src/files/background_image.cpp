// SPDX-License-Identifier: MIT
#include "files/background_image.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/single_line.h"
#include "platform/system_path.h"

namespace quendrix {

std::string importBackgroundImage(ProgramState& state, const std::string& chosenFile) {
    // A name holding NUL would reach the system as another, shorter name.
    requireSystemPath(chosenFile);
    // Error 2 of the runtime: a name typed into the dialog that names no file is not
    // taken as a picture the working folder would never get.
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::path(chosenFile), ignored))
        throw EInOutError(2, "File not found");
    // Only the separator ends a folder here: ":" and "\" are ordinary characters of a name.
    // A line break in the name would break the page's line: the copy, the slide and the
    // field all take the name with each break as one blank.
    const std::string name = cleanSingleLine(bareFileName(chosenFile));
    CopyFileQuietly(chosenFile, joinPath(state.workingDir, name));
    TSlide& slide = state.project.currentSlide();
    slide.BkImage = name;
    return slide.BkImage;
}

void takeTypedBackgroundImage(ProgramState& state, std::string typed) {
    requireSystemPath(typed);
    state.project.currentSlide().BkImage = std::move(typed);
}

}  // namespace quendrix
