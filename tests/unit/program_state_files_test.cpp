// SPDX-License-Identifier: MIT
// Where the program's own files are taken from: the installed folders first, then the
// folder the program was started in, and a file found nowhere is looked for there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixtures.h"
#include "platform/program_files.h"
#include "project/program_state.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;
using Folders = std::vector<std::string>;

TEST(ProgramStateFiles, InstalledFoldersComeFirstThenTheStartFolderEachOnce) {
    ProgramState state;
    state.programDir = "/home/ann";
    state.installFolders = {"/usr/bin", "", "/usr/share/quendrix", "/usr/bin", "/home/ann"};
    EXPECT_EQ(state.programFileFolders(),
              (Folders{"/usr/bin", "/usr/share/quendrix", "/home/ann"}));
    // The scenario driver's and the tests' program: only the folder it starts in.
    state.installFolders.clear();
    EXPECT_EQ(state.programFileFolders(), Folders{"/home/ann"});
}

TEST(ProgramStateFiles, EachFileIsTakenWhereItIsFoundFirst) {
    TempFolder root;
    const std::string bin = root.sub("bin");
    const std::string share = root.sub("share/quendrix");
    const std::string start = root.sub("start");
    writeFile(share + "/Quendrix Help.htm", "installed help");
    writeFile(start + "/Quendrix Help.htm", "a help page where the program was started");
    writeFile(start + "/quendrix1.class", "the user's class file");
    ProgramState state;
    state.programDir = start;
    state.installFolders = programFileFolders(bin, {});
    EXPECT_EQ(state.programFile(HelpPageFileName), share + "/Quendrix Help.htm");
    EXPECT_EQ(state.programFile("quendrix1.class"), start + "/quendrix1.class");
    // Found nowhere: where it would lie in the start folder, for the desktop to say it is not.
    EXPECT_EQ(state.programFile("quendrix2.class"), start + "/quendrix2.class");
}

}  // namespace
}  // namespace quendrix
