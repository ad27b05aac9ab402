// SPDX-License-Identifier: MIT
#include "platform/text_file.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "core_fixtures.h"
#include "platform/errors.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

// Writes files in temporary folders through TextFileWriter and checks their bytes, modes and
// neighbours. A writer is made for a target, takes lines, and changes what stands under that name
// only at commit; destroyed before that, it leaves the target as it was. Failures reach the caller
// as EInOutError, whose text the tests compare. They are provoked with unusable paths, permission
// bits and a limit on file size. Listing the folder afterwards shows whether a temporary was left
// behind.
class TextFile : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(TextFile, EveryLineEndsInCrLfTheLastIncluded) {
    const std::string target = folder.file("page.htm");
    TextFileWriter file(target);
    // An empty string is a line of its own and gives a bare CR LF, so the file ends in two of
    // them: one closes the quoted line, the other is the empty last line.
    for (const char* line : {"<html>", "", "a \"quoted\" value", ""}) file.writeLine(line);
    file.commit();
    EXPECT_EQ(readFile(target), "<html>\r\n\r\na \"quoted\" value\r\n\r\n");
}

TEST_F(TextFile, WritesWindows1252WithoutByteOrderMark) {
    const std::string target = folder.file("page.htm");
    TextFileWriter file(target);
    // Three characters, three outcomes: e acute becomes the byte E9, the euro sign the byte 80,
    // and the omega, which Windows-1252 lacks, a numeric reference. As the whole file is compared,
    // a byte order mark before E9 would fail the test.
    file.writeLine("\xC3\xA9\xE2\x82\xAC\xCE\xA9");
    file.commit();
    EXPECT_EQ(readFile(target), "\xE9\x80&#937;\r\n");
}

TEST_F(TextFile, NoLineGivesAnEmptyFile) {
    const std::string target = folder.file("empty.txt");
    // Commit without a single line still has to create the target.
    TextFileWriter(target).commit();
    EXPECT_EQ(readFile(target), "");
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"empty.txt"});
}

TEST_F(TextFile, LinesLargerThanAnyBufferArriveWhole) {
    const std::string target = folder.file("big.txt");
    // 200 KiB a line: the three make 600 KiB and 6 bytes of line ends.
    const std::string line(200 * 1024, 'x');
    TextFileWriter file(target);
    for (int i = 0; i < 3; ++i) file.writeLine(line);
    file.commit();
    EXPECT_EQ(readFile(target), line + "\r\n" + line + "\r\n" + line + "\r\n");
}

TEST_F(TextFile, ReplacesAnExistingFileAndKeepsItsMode) {
    const std::string target = folder.file("page.htm");
    writeFile(target, "an older and much longer content\r\n");
    ::chmod(target.c_str(), 0640);
    TextFileWriter file(target);
    file.writeLine("new");
    file.commit();
    EXPECT_EQ(readFile(target), "new\r\n");
    // The mask drops the file type bits that st_mode also carries. 0640 differs from the 0644 that
    // a new file gets under a umask of 022, so a mode not carried over would show there.
    EXPECT_EQ(statOf(target).st_mode & 07777, 0640u);
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"page.htm"});
}

TEST_F(TextFile, NewFileTakesTheUsualModeUnderTheUmask) {
    // The umask belongs to the whole process, so it is put back before the check, whatever the
    // check finds. With 022, the usual 0666 becomes 0644.
    const mode_t mask = ::umask(022);
    const std::string target = folder.file("new.txt");
    TextFileWriter(target).commit();
    ::umask(mask);
    EXPECT_EQ(statOf(target).st_mode & 07777, 0644u);
}

TEST_F(TextFile, NothingAppearsBeforeCommit) {
    const std::string target = folder.file("page.htm");
    writeFile(target, "previous");
    {
        // The inner block ends the writer's life without a commit, so the checks after it see what
        // its destructor leaves.
        TextFileWriter file(target);
        file.writeLine("never committed");
        EXPECT_EQ(readFile(target), "previous");
    }
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"page.htm"});
}

// A name as long as a file name may be still gets written: the file written beside it
// must not need a longer name than the target.
TEST_F(TextFile, TakesTheLongestNameTheFolderAllows) {
    const std::string name = std::string(251, 'n') + ".htm";
    ASSERT_EQ(name.size(), 255u);
    TextFileWriter file(folder.file(name));
    file.writeLine("long");
    file.commit();
    EXPECT_EQ(readFile(folder.file(name)), "long\r\n");
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{name});
}

// The target is a function because each test makes its own folder at run time; lambdas without
// captures convert to this pointer.
struct CreateFailure {
    const char* what;
    std::string (*target)(const TempFolder&);
    const char* text;
};

void PrintTo(const CreateFailure& c, std::ostream* out) {
    *out << c.what;
}

class TextFileCreate : public ::testing::TestWithParam<CreateFailure> {};

TEST_P(TextFileCreate, RaisesTheRuntimeTextAndLeavesNoFile) {
    TempFolder folder;
    writeFile(folder.file("bystander"), "kept");
    const std::string target = GetParam().target(folder);
    // Counted before the writer exists: a constructor that throws runs no destructor of its own
    // class, so a descriptor it had opened could stay open.
    const std::size_t descriptors = openFileDescriptors();
    try {
        // Making the writer must already raise; no line is written and nothing is committed.
        TextFileWriter file(target);
        ADD_FAILURE() << "created " << target;
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), GetParam().text);
    }
    EXPECT_EQ(openFileDescriptors(), descriptors);
    // The bystander is the one expected entry. The case whose target is a folder makes "sub"
    // itself, and the bool then adds 1, for two entries.
    EXPECT_EQ(entriesIn(folder.str()).size(), 1u + fs::is_directory(folder.file("sub")));
    EXPECT_EQ(readFile(folder.file("bystander")), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, TextFileCreate,
    ::testing::Values(
        CreateFailure{"missing folder",
                      [](const TempFolder& f) { return f.file("missing") + "/page.htm"; },
                      "Invalid filename"},
        CreateFailure{"a file where the folder should be",
                      [](const TempFolder& f) { return f.file("bystander") + "/page.htm"; },
                      "Invalid filename"},
        CreateFailure{"name too long",
                      [](const TempFolder& f) { return f.file(std::string(300, 'n') + ".htm"); },
                      "Invalid filename"},
        CreateFailure{"target is a folder", [](const TempFolder& f) { return f.sub("sub"); },
                      "File access denied"},
        // The system would see "bystander" and overwrite it.
        CreateFailure{"NUL inside the name",
                      [](const TempFolder& f) {
                          // The length 13 counts the NUL and the 12 characters after it. Without
                          // it the text would end at the NUL and the target would be plain
                          // "bystander".
                          return f.file("bystander") + std::string("\0 my page.htm", 13);
                      },
                      "Invalid filename"},
        CreateFailure{"read-only file system",
                      [](const TempFolder&) { return std::string("/sys/quendrix page.htm"); },
                      "File access denied"}));

// Permission bits stop no write of root: these run as an unprivileged user.
struct PermissionCase {
    const char* what;
    mode_t folderMode;
    // Has no effect where pageExists is false.
    mode_t fileMode;
    bool pageExists;
    // "" when the page is written, else the error text.
    const char* error;
};

void PrintTo(const PermissionCase& c, std::ostream* out) {
    *out << c.what;
}

class TextFilePermissions : public ::testing::TestWithParam<PermissionCase> {};

TEST_P(TextFilePermissions, WritesWhereAllowedAndElseKeepsThePreviousFile) {
    const PermissionCase& c = GetParam();
    TempFolder folder;
    const std::string sub = folder.sub("sub");
    const std::string target = sub + "/page.htm";
    if (c.pageExists) {
        writeFile(target, "a previous content longer than the new one");
        ::chmod(target.c_str(), c.fileMode);
    }
    // Taken before the write, to tell a page rewritten in place from one replaced by a new file.
    const ino_t inode = c.pageExists ? statOf(target).st_ino : 0;
    ::chmod(sub.c_str(), c.folderMode);
    // The result comes back as a number: 0 for written, 2 for the expected error text, 1 for
    // another. The folder's mode is set just before and opened again just after, so that the
    // checks and the cleanup can work in it.
    const int outcome = runUnprivileged([&] {
        try {
            TextFileWriter file(target);
            file.writeLine("new");
            file.commit();
            return 0;
        } catch (const EInOutError& error) {
            return std::string(error.what()) == c.error ? 2 : 1;
        }
    });
    ::chmod(sub.c_str(), 0755);
    if (*c.error == '\0') {
        ASSERT_EQ(outcome, 0) << "1: an error";
        EXPECT_EQ(readFile(target), "new\r\n");
        // The read-only folder took no new file: the page itself was rewritten.
        if (c.folderMode == 0555) {
            // Renaming a new file over the page would have brought another inode.
            EXPECT_EQ(statOf(target).st_ino, inode);
        }
    } else {
        ASSERT_EQ(outcome, 2) << "0: written, 1: another error text";
        if (c.pageExists) {
            EXPECT_EQ(readFile(target), "a previous content longer than the new one");
        }
    }
    // The page is there if it was before or if the write went through; otherwise the folder must
    // be empty. A temporary would show in either case.
    EXPECT_EQ(entriesIn(sub), c.pageExists || *c.error == '\0'
                                  ? std::vector<std::string>{"page.htm"}
                                  : std::vector<std::string>{});
}

// A writable folder alone would let a rename replace a read-only page; the fourth case asks that
// the page's own mode still refuses the write.
INSTANTIATE_TEST_SUITE_P(
    Permissions, TextFilePermissions,
    ::testing::Values(
        PermissionCase{"read-only folder, writable page", 0555, 0666, true, ""},
        PermissionCase{"read-only folder, read-only page", 0555, 0444, true, "File access denied"},
        PermissionCase{"read-only folder, no page", 0555, 0666, false, "File access denied"},
        PermissionCase{"writable folder, read-only page", 0777, 0444, true, "File access denied"},
        PermissionCase{"writable folder, no page", 0777, 0666, false, ""}));

TEST_F(TextFile, AFullDiskRaisesDiskFullAndKeepsThePreviousFile) {
    const std::string target = folder.file("page.htm");
    writeFile(target, "previous");
    const std::size_t descriptors = openFileDescriptors();
    try {
        // Declared before the writer, the limit outlives it: when the error leaves the block, the
        // writer cleans up with the limit still on. The limit then ends before the checks below.
        FileSizeLimit limit(10);
        TextFileWriter file(target);
        file.writeLine("a line longer than the ten bytes the disk has room for");
        file.commit();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "Disk full");
    }
    EXPECT_EQ(openFileDescriptors(), descriptors);
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"page.htm"});
}

TEST_F(TextFile, AFullDiskDuringALongFileRaisesAtTheFailingLine) {
    const std::string target = folder.file("page.htm");
    const std::string line(1000, 'x');
    // Declared outside the try so that the count survives the exception.
    int written = 0;
    try {
        FileSizeLimit limit(4096);
        TextFileWriter file(target);
        // Each line takes 1002 bytes with its CR LF: four make 4008, and the fifth would pass
        // 4096. Buffering may put the error off, but not to the end of about a megabyte.
        for (; written < 1000; ++written) file.writeLine(line);
        file.commit();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "Disk full");
    }
    // The error ends the writing long before the last line.
    EXPECT_LT(written, 1000);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(entriesIn(folder.str()).empty());
}

}  // namespace
}  // namespace quendrix

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

// The superuser without the capabilities that pass over permission bits: the permissions
// stop it as they stop any user, and so does the page writer.
bool dropPermissionOverride() {
    // The 0 names the calling thread. Version 3 of the interface spreads the capabilities over two
    // 32-bit words, hence two data elements.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) return false;
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // cap / 32 picks the word and cap % 32 the bit: CAP_FOWNER is 3, so bit 3 of data[0]. The
        // bit leaves the permitted set as well, since from there it could be raised into the
        // effective set again.
        data[cap / 32].effective &= ~(1u << (cap % 32));
        data[cap / 32].permitted &= ~(1u << (cap % 32));
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}

TEST(TextFileCapabilities, ARootWithoutOverrideKeepsAnotherUsersReadOnlyPage) {
    if (!runningAsRoot()) GTEST_SKIP() << "only the superuser has capabilities to drop";
    TempFolder folder;
    const std::string target = folder.file("page.htm");
    writeFile(target, "theirs");
    ASSERT_EQ(::chown(target.c_str(), 1000, 1000), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    // Dropped permitted capabilities do not come back, so a child process gives them up and the
    // test run keeps its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child leaves by _exit on each path, so it neither runs the destructor of its copy of
        // folder nor goes on with the tests. Its codes: 0 refused with EACCES, 1 written, 2
        // another error number, 3 another exception.
        if (!dropPermissionOverride()) ::_exit(125);
        try {
            TextFileWriter file(target);
            file.writeLine("mine");
            file.commit();
            ::_exit(1);
        } catch (const EInOutError& error) {
            ::_exit(error.errorNumber() == EACCES ? 0 : 2);
        } catch (...) {
            ::_exit(3);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit code to read and fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "125: no capability could be dropped";
    EXPECT_EQ(readFile(target), "theirs");
    EXPECT_EQ(statOf(target).st_uid, 1000u);
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"page.htm"});
}

}  // namespace
}  // namespace quendrix
