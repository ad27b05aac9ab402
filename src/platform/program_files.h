// SPDX-License-Identifier: MIT
// Where the program's own files lie: the help page, the player and the applet's class
// files. In a build they lie beside the program; installed, in its data folder
// (share/quendrix beside the folder of the program, or one of the desktop's data folders).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quendrix {

inline constexpr std::string_view HelpPageFileName = "Quendrix Help.htm";

// The folders looked in, in this order, each once: the program's own folder, the folder
// share/quendrix beside it, then `dataFolders` in their order. An empty folder is left out.
std::vector<std::string> programFileFolders(std::string_view executableDir,
                                            const std::vector<std::string>& dataFolders);

// The path of the first regular file (or link to one) named `name` in those folders;
// empty when none holds it.
std::string findProgramFile(const std::vector<std::string>& folders, std::string_view name);

struct ProgramFiles {
    std::vector<std::string> folders;  // where they were looked for, in order
    // Paths, each empty when the file lies in none of the folders.
    std::string helpPage;
    std::string player;
    std::array<std::string, 2> classFiles;  // quendrix1.class, quendrix2.class
};

// Each file is looked for on its own: a user may put the class files into a data folder of
// their own while the help page stays where the program was installed.
ProgramFiles findProgramFiles(std::string_view executableDir,
                              const std::vector<std::string>& dataFolders);

}  // namespace quendrix
