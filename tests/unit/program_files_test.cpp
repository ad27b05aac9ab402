// SPDX-License-Identifier: MIT
#include "platform/program_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core_fixtures.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

// An install tree: <root>/bin holds the program, <root>/share/quendrix its data, and two
// folders of the desktop's data.
struct Layout {
    // The members below are initialised before this body runs, so the three paths are already set
    // here. The program folder comes from `root.sub` instead.
    Layout() {
        fs::create_directories(share);
        fs::create_directories(userData);
        fs::create_directories(systemData);
    }
    // Puts a one-character file into the folder. The tests compare only the paths that come back,
    // so the same content serves for every file.
    void put(const std::string& folder, const std::string& name) const {
        writeFile(folder + "/" + name, "x");
    }

    // Must stay the first member: members are initialised in the order they are declared, and the
    // paths below are built from it.
    TempFolder root;
    std::string bin = root.sub("bin");
    std::string share = root.str() + "/share/quendrix";
    std::string userData = root.str() + "/home/.local/share/quendrix";
    std::string systemData = root.str() + "/usr/share/quendrix";
    // The order counts as precedence: the user's folder is searched before the system's.
    std::vector<std::string> data = {userData, systemData};
};

// The share folder is not passed in: it is worked out from the program's folder, `<root>/bin`
// giving `<root>/share/quendrix`.
TEST(ProgramFiles, LooksBesideTheProgramThenInShareThenInTheDataFolders) {
    Layout layout;
    EXPECT_EQ(
        programFileFolders(layout.bin, layout.data),
        (std::vector<std::string>{layout.bin, layout.share, layout.userData, layout.systemData}));
}

// The program folder "/opt/q/bin/" loses its last slash and yields "/opt/q/share/quendrix" by way
// of its parent. The first data folder is then that same share folder spelled with a slash, and
// the last is the program folder again, so both drop out, as does the empty entry. Three folders
// remain of the six.
TEST(ProgramFiles, NamesEachFolderOnceAndWithoutDotsOrTrailingSeparators) {
    EXPECT_EQ(
        programFileFolders("/opt/q/bin/",
                           {"/opt/q/share/quendrix/", "/usr/share/quendrix", "", "/opt/q/bin"}),
        (std::vector<std::string>{"/opt/q/bin", "/opt/q/share/quendrix", "/usr/share/quendrix"}));
    // Without a program folder there is no share folder to derive either, so only the data folders
    // are left.
    EXPECT_EQ(programFileFolders("", {"/usr/share/quendrix"}),
              std::vector<std::string>{"/usr/share/quendrix"});
}

// The file is added from the last folder to the first, so each new copy has to win over those
// already there. Added the other way round, the first copy would hide the rest and their order
// would go unchecked.
TEST(ProgramFiles, TheFirstFolderThatHoldsAFileGivesIt) {
    Layout layout;
    const std::vector<std::string> folders = programFileFolders(layout.bin, layout.data);
    const std::string name = "quendrix-player.js";
    // A file found nowhere gives an empty path, not an error.
    EXPECT_EQ(findProgramFile(folders, name), "");
    layout.put(layout.systemData, name);
    EXPECT_EQ(findProgramFile(folders, name), layout.systemData + "/" + name);
    layout.put(layout.userData, name);
    EXPECT_EQ(findProgramFile(folders, name), layout.userData + "/" + name);
    layout.put(layout.share, name);
    EXPECT_EQ(findProgramFile(folders, name), layout.share + "/" + name);
    layout.put(layout.bin, name);
    EXPECT_EQ(findProgramFile(folders, name), layout.bin + "/" + name);
}

TEST(ProgramFiles, TakesAFileOrALinkToOneButNoFolderOrBrokenLink) {
    Layout layout;
    const std::vector<std::string> folders = programFileFolders(layout.bin, layout.data);
    // A folder bearing the file's name lies in the first place searched and a link to nothing in
    // the second. Neither may be returned, nor may either end the search.
    fs::create_directories(layout.bin + "/Quendrix Help.htm");
    fs::create_symlink(layout.root.str() + "/nowhere", layout.share + "/Quendrix Help.htm");
    EXPECT_EQ(findProgramFile(folders, "Quendrix Help.htm"), "");
    layout.put(layout.root.str(), "help.htm");
    // The path returned is that of the link itself, not of the file it points to.
    fs::create_symlink(layout.root.str() + "/help.htm", layout.userData + "/Quendrix Help.htm");
    EXPECT_EQ(findProgramFile(folders, "Quendrix Help.htm"),
              layout.userData + "/Quendrix Help.htm");
}

// The user may put the class files into a data folder of their own, where they may write,
// while the help page and the player stay where the program was installed.
TEST(ProgramFiles, FindsEachFileWhereItLies) {
    Layout layout;
    layout.put(layout.share, "Quendrix Help.htm");
    layout.put(layout.share, "quendrix-player.js");
    // Both data folders hold the first class file and only the system's holds the second, so the
    // two must come from different folders: each file is searched for on its own, not as a set.
    layout.put(layout.userData, "quendrix1.class");
    layout.put(layout.systemData, "quendrix2.class");
    layout.put(layout.systemData, "quendrix1.class");
    const ProgramFiles files = findProgramFiles(layout.bin, layout.data);
    EXPECT_EQ(files.folders, programFileFolders(layout.bin, layout.data));
    EXPECT_EQ(files.helpPage, layout.share + "/Quendrix Help.htm");
    EXPECT_EQ(files.player, layout.share + "/quendrix-player.js");
    EXPECT_EQ(files.classFiles[0], layout.userData + "/quendrix1.class");
    EXPECT_EQ(files.classFiles[1], layout.systemData + "/quendrix2.class");
}

// A build: the files lie beside the program, and an installed copy elsewhere is not used.
TEST(ProgramFiles, ABuildUsesTheFilesBesideItsProgram) {
    Layout layout;
    for (const char* name : {"Quendrix Help.htm", "quendrix-player.js"}) {
        layout.put(layout.bin, name);
        // The second copy lies in a folder that is searched too, so the result shows precedence
        // and not merely that one copy exists.
        layout.put(layout.systemData, name);
    }
    const ProgramFiles files = findProgramFiles(layout.bin, layout.data);
    EXPECT_EQ(files.helpPage, layout.bin + "/Quendrix Help.htm");
    EXPECT_EQ(files.player, layout.bin + "/quendrix-player.js");
    // Class files that are missing leave their entries empty and do not keep the other files from
    // being found.
    EXPECT_EQ(files.classFiles[0], "");
    EXPECT_EQ(files.classFiles[1], "");
}

}  // namespace
}  // namespace quendrix
