// SPDX-License-Identifier: MIT
// How a page, a snippet or a copy takes the place of a file: through symbolic links, without
// ever leaving a temporary file behind, also when the program is killed half-way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core_fixtures.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"

extern char** environ;

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

void writePage(const std::string& target, const std::string& line) {
    TextFileWriter file(target);
    file.writeLine(line);
    file.commit();
}

struct LinkCase {
    const char* what;
    // The link's text, relative to the folder of the link or absolute.
    std::string (*linkText)(const TempFolder&);
    bool pageExists;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.what;
}

class WrittenThroughLink : public ::testing::TestWithParam<LinkCase> {};

// Both the page writer and the copies replace the file the link names, in its own folder.
TEST_P(WrittenThroughLink, ReplacesTheLinkedFileAndKeepsTheLink) {
    TempFolder folder;
    const std::string real = folder.sub("site") + "/index.htm";
    if (GetParam().pageExists) writeFile(real, "old page");
    const std::string linkText = GetParam().linkText(folder);
    const std::string work = folder.sub("work");
    const std::string link = work + "/My page.htm";
    fs::create_symlink(linkText, link);
    writeFile(work + "/source.jpg", "picture bytes");
    // The site's folder gains the page if it had none, and nothing else.
    std::vector<std::string> siteEntries = entriesIn(folder.file("site"));
    if (!GetParam().pageExists) siteEntries.insert(siteEntries.begin(), "index.htm");

    writePage(link, "new page");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), "new page\r\n");
    EXPECT_EQ(entriesIn(folder.file("site")), siteEntries);

    EXPECT_TRUE(CopyFileQuietly(work + "/source.jpg", link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(real), "picture bytes");
    EXPECT_EQ(entriesIn(folder.file("site")), siteEntries);
    EXPECT_EQ(entriesIn(work), (std::vector<std::string>{"My page.htm", "source.jpg"}));
}

INSTANTIATE_TEST_SUITE_P(
    Links, WrittenThroughLink,
    ::testing::Values(LinkCase{"absolute link",
                               [](const TempFolder& f) { return f.file("site/index.htm"); }, true},
                      LinkCase{"relative link",
                               [](const TempFolder&) { return std::string("../site/index.htm"); },
                               true},
                      LinkCase{"link to a link",
                               [](const TempFolder& f) {
                                   fs::create_symlink("index.htm", f.sub("site") + "/current.htm");
                                   return f.file("site/current.htm");
                               },
                               true},
                      LinkCase{"link to a file not made yet",
                               [](const TempFolder&) { return std::string("../site/index.htm"); },
                               false}));

TEST(WrittenThroughLinkLoop, ALoopOfLinksIsAnErrorAndTouchesNothing) {
    TempFolder folder;
    fs::create_symlink("b.htm", folder.file("a.htm"));
    fs::create_symlink("a.htm", folder.file("b.htm"));
    EXPECT_THROW(writePage(folder.file("a.htm"), "x"), EInOutError);
    EXPECT_EQ(entriesIn(folder.str()), (std::vector<std::string>{"a.htm", "b.htm"}));
}

TEST(StaleTemporaries, TheNextWriteToTheFolderRemovesOnlyTheProgramsOwn) {
    TempFolder folder;
    const std::vector<std::string> stale = {".~quendrix.0123abcd.tmp", ".~quendrix.ffffffff.tmp"};
    for (const auto& name : stale) writeFile(folder.file(name), std::string(4096, 'x'));
    // Near misses of the pattern are the user's files, and a folder is never removed.
    const std::vector<std::string> kept = {".~quendrix.0123abc.tmp", ".~quendrix.0123ABCD.tmp",
                                           ".~quendrix.0123abcd.tmp.bak", "~quendrix.0123abcd.tmp"};
    for (const auto& name : kept) writeFile(folder.file(name), "mine");
    fs::create_directory(folder.file(".~quendrix.00000000.tmp"));

    writePage(folder.file("page.htm"), "page");
    std::vector<std::string> expected = kept;
    expected.push_back(".~quendrix.00000000.tmp");
    expected.push_back("page.htm");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesIn(folder.str()), expected);
}

// A folder written just before still gets looked at when a leftover appeared there since.
TEST(StaleTemporaries, ALeftoverAfterTheProgramsOwnWriteIsRemovedToo) {
    TempFolder folder;
    writePage(folder.file("page.htm"), "first");
    writePage(folder.file("page.htm"), "second");
    writeFile(folder.file(".~quendrix.00c0ffee.tmp"), "left by a killed run");
    writePage(folder.file("page.htm"), "third");
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"page.htm"});
    EXPECT_EQ(readFile(folder.file("page.htm")), "third\r\n");
}

// A copy into the folder of the last page does not make an unseen leftover look known.
TEST(StaleTemporaries, ALeftoverBeforeACopyBesideThePageIsRemovedAtTheNextPage) {
    TempFolder folder;
    writeFile(folder.file("image.src"), "picture");
    writePage(folder.file("page.htm"), "first");
    writeFile(folder.file(".~quendrix.00c0ffee.tmp"), "left by a killed run");
    ASSERT_TRUE(CopyFileQuietly(folder.file("image.src"), folder.file("image.jpg")));
    writePage(folder.file("page.htm"), "second");
    EXPECT_EQ(entriesIn(folder.str()),
              (std::vector<std::string>{"image.jpg", "image.src", "page.htm"}));
}

// A replaced page keeps its mode, also where the umask would take bits from a new file and
// when the page's mode changes between two writes to an unchanged folder.
TEST(ReplacedMode, KeptOverRepeatedWritesWhateverTheUmask) {
    TempFolder folder;
    const std::string target = folder.file("page.htm");
    const mode_t mask = ::umask(022);
    writePage(target, "new");
    const mode_t created = statOf(target).st_mode & 07777;
    std::vector<mode_t> seen;
    for (const mode_t mode : {0644u, 0644u, 0666u, 0666u, 0600u, 0604u, 0644u}) {
        ::chmod(target.c_str(), mode);
        writePage(target, "again");
        seen.push_back(statOf(target).st_mode & 07777);
    }
    ::umask(mask);
    EXPECT_EQ(created, 0644u);
    EXPECT_EQ(seen, (std::vector<mode_t>{0644u, 0644u, 0666u, 0666u, 0600u, 0604u, 0644u}));
    EXPECT_EQ(readFile(target), "again\r\n");
}

TEST(StaleTemporaries, OnlyTheExactPatternCounts) {
    for (const char* name : {".~quendrix.0123abcd.tmp", ".~quendrix.99999999.tmp"})
        EXPECT_TRUE(isTemporaryName(name)) << name;
    for (const char* name : {"", ".~quendrix..tmp", ".~quendrix.0123abcg.tmp",
                             ".~quendrix.0123abcd.tmpx", "x.~quendrix.0123abcd.tmp"})
        EXPECT_FALSE(isTemporaryName(name)) << name;
}

// While the content is written, the folder shows nothing but the previous page.
TEST(UnnamedWhileWritten, NoEntryAppearsBeforeTheCommit) {
    TempFolder folder;
    const std::string target = folder.file("page.htm");
    writeFile(target, "previous");
    {
        TextFileWriter file(target);
        for (int i = 0; i < 5000; ++i) file.writeLine("a line that makes the file flush");
        EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"page.htm"});
        file.commit();
    }
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"page.htm"});
}

// The kill tests run this program again under strace, which kills it at the system call
// named. The child only writes the page named in the environment, before the test framework
// starts (whose own output would meet the first injected write).
constexpr const char* KilledWriteTarget = "QUENDRIX_KILLED_WRITE_TARGET";

const bool killedChildWrites = [] {
    if (const char* target = std::getenv(KilledWriteTarget)) {
        try {
            writePage(target, std::string(100000, 'n'));
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    return false;
}();

struct KillCase {
    const char* what;
    const char* syscalls;
    // With an unnamed file: whether the kill leaves a named temporary until the next write.
    bool leavesTemporary;
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.what;
}

class KilledWhileWriting : public ::testing::TestWithParam<KillCase> {};

bool straceCanTrace() {
    return std::system("strace -f -qq -o /dev/null true >/dev/null 2>&1") == 0;
}

bool unnamedFilesIn(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

// Runs this program under strace with `options`, writing the page `target`; the wait status.
int writeUnderStrace(const std::vector<std::string>& options, const std::string& target) {
    std::vector<std::string> args = {"strace", "-f", "-qq"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(fs::read_symlink("/proc/self/exe").string());
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string variable = std::string(KilledWriteTarget) + "=" + target;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(const_cast<char*>(variable.c_str()));
    env.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "strace", nullptr, nullptr, argv.data(), env.data()) != 0) return -1;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid ? status : -1;
}

TEST_P(KilledWhileWriting, LeavesThePreviousPageAndNoTemporaryAfterTheNextWrite) {
    (void)killedChildWrites;
    if (!straceCanTrace()) GTEST_SKIP() << "strace is missing or may not trace here: no kill";
    TempFolder folder;
    const std::string target = folder.file("page.htm");
    writeFile(target, "previous");

    const std::string inject = std::string("inject=") + GetParam().syscalls + ":signal=SIGKILL";
    const int status = writeUnderStrace({"-o", "/dev/null", "-e", inject}, target);
    ASSERT_NE(status, -1) << "strace could not be started";
    // strace ends as its child did: killed.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child was not killed: " << status;

    EXPECT_EQ(readFile(target), "previous");
    const std::vector<std::string> left = entriesIn(folder.str());
    for (const auto& name : left) EXPECT_TRUE(name == "page.htm" || isTemporaryName(name)) << name;
    if (unnamedFilesIn(folder.str())) {
        EXPECT_EQ(left.size(), GetParam().leavesTemporary ? 2u : 1u);
    }
    writePage(folder.file("other.htm"), "next write");
    EXPECT_EQ(entriesIn(folder.str()), (std::vector<std::string>{"other.htm", "page.htm"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kills, KilledWhileWriting,
    ::testing::Values(KillCase{"before the rename", "rename,renameat,renameat2", true},
                      KillCase{"before the name is given", "linkat,link", false},
                      KillCase{"at the first write", "write", false}));

// The page is on the disk before it takes its name, and so is the folder after: a power
// cut leaves the old page or the new one, never an empty file under the page's name.
TEST(SyncedWrite, ThePageBeforeItsNameAndTheFolderAfter) {
    (void)killedChildWrites;
    if (!straceCanTrace()) GTEST_SKIP() << "strace is missing or may not trace here";
    for (const bool existing : {false, true}) {
        TempFolder folder;
        const std::string target = folder.file("page.htm");
        if (existing) writeFile(target, "previous");
        const std::string log = folder.str() + ".calls";
        const int status = writeUnderStrace(
            {"-y", "-o", log, "-e", "trace=fdatasync,fsync,rename,renameat,renameat2,linkat"},
            target);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        std::vector<std::string> calls;
        {
            std::ifstream in(log);
            for (std::string line; std::getline(in, line);) calls.push_back(line);
        }
        fs::remove(log);
        EXPECT_EQ(readFile(target), std::string(100000, 'n') + "\r\n");
        // The last call that gives the page its name; the syncs before and after it.
        std::ptrdiff_t named = -1;
        for (std::size_t i = 0; i < calls.size(); ++i)
            if ((calls[i].find("rename") != std::string::npos ||
                 calls[i].find("linkat(") != std::string::npos) &&
                calls[i].find("\"" + target + "\"") != std::string::npos)
                named = static_cast<std::ptrdiff_t>(i);
        ASSERT_GE(named, 0) << "existing: " << existing;
        const auto before = calls.begin() + named;
        EXPECT_TRUE(std::any_of(calls.begin(), before,
                                [](const std::string& call) {
                                    return call.find("fdatasync(") != std::string::npos &&
                                           call.find("= 0") != std::string::npos;
                                }))
            << "no sync of the page before its name; existing: " << existing;
        const std::string folderSync = "fsync(";
        EXPECT_TRUE(std::any_of(before, calls.end(),
                                [&](const std::string& call) {
                                    return call.find(folderSync) != std::string::npos &&
                                           call.find("<" + folder.str() + ">") != std::string::npos;
                                }))
            << "no sync of the folder after the name; existing: " << existing;
    }
}

}  // namespace
}  // namespace quendrix
