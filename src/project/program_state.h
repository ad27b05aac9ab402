// SPDX-License-Identifier: MIT
// What the program holds for the whole run: the project being edited, the working folders,
// the program's own folder, the pending test run, the snippet file's name and the link the
// About box offers. The application makes one and hands it to every window that needs it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "project/project.h"

namespace quendrix {

// The caption of the program's message and error boxes.
inline constexpr const char* ApplicationTitle = "Quendrix ";

struct ProgramState {
    Project project;
    std::string workingDir;
    std::string previousWorkingDir;
    std::string programDir;
    // Where the program's own files (the help page, the player, the applet's class files)
    // are looked for before the folder it was started in: beside the program and in its
    // data folders. The program sets them at start; the scenario driver and the tests
    // leave them empty, so that the folder they start in is the program's own.
    std::vector<std::string> installFolders;
    // Set by Test Applet: the next page written is opened in the browser.
    bool testRunPending = false;
    std::string snippetFileName;
    std::string linkTarget;

    // The new working folder takes over from the old one; on the first choice of the run
    // the images are looked for in the new folder itself, so every image copy is a no-op.
    void takeWorkingDir(const std::string& folder);
    // Raises "Choose a working directory first" while no working folder is chosen: the
    // commands that write into it would put their files into the file system's root.
    void requireWorkingDir() const;
    // The installed folders, then the folder the program was started in.
    std::vector<std::string> programFileFolders() const;
    // The program's own file of that name, where it was found first; when it lies in none of
    // the folders, its place in the folder the program was started in.
    std::string programFile(std::string_view name) const;
};

}  // namespace quendrix
