// SPDX-License-Identifier: MIT
#include "project/program_state.h"

#include <algorithm>
#include <stdexcept>

#include "platform/paths.h"
#include "platform/program_files.h"

namespace quendrix {

void ProgramState::takeWorkingDir(const std::string& folder) {
    // Saved before the overwrite, or the old folder would be lost.
    previousWorkingDir = workingDir;
    workingDir = folder;
    // Choosing /a first makes both folders /a; choosing /b next leaves /a as the previous one.
    if (previousWorkingDir.empty()) previousWorkingDir = workingDir;
}

void ProgramState::requireWorkingDir() const {
    // The error box adds the final ".".
    if (workingDir.empty()) throw std::runtime_error("Choose a working directory first");
}

std::vector<std::string> ProgramState::programFileFolders() const {
    std::vector<std::string> folders;
    // Order is search priority, so a repeated folder keeps its first place.
    for (const std::string& folder : installFolders)
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    // Added even when empty, so the list is never empty.
    if (std::find(folders.begin(), folders.end(), programDir) == folders.end())
        folders.push_back(programDir);
    return folders;
}

std::string ProgramState::programFile(std::string_view name) const {
    std::string found = findProgramFile(programFileFolders(), name);
    // The fallback path may name a file that does not exist.
    return found.empty() ? joinPath(programDir, name) : found;
}

}  // namespace quendrix
