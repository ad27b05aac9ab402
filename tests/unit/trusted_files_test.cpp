// SPDX-License-Identifier: MIT
// What a page, a snippet or a copy does with what others may have put in its way: links
// planted in a shared folder, special files under a page's name, a full disk while a page is
// rewritten in place, another user's file, and a temporary that another run still holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core_fixtures.h"
#include "page/snippet.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/replace_file.h"
#include "platform/resolve_path.h"
#include "platform/text_file.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

constexpr uid_t Nobody = 65534;

void writePage(const std::string& target, const std::string& line) {
    TextFileWriter file(target);
    file.writeLine(line);
    file.commit();
}

// "" when the write went through, else the error's text.
std::string pageOutcome(const std::string& target, const std::string& line) {
    try {
        writePage(target, line);
        return "";
    } catch (const EInOutError& error) {
        return error.what();
    }
}

std::string snippetOutcome(const std::string& target) {
    try {
        WriteSnippet(target,
                     [](int i) { return i == 1 ? std::string("<applet>") : std::string(); });
        return "";
    } catch (const EInOutError& error) {
        return error.what();
    }
}

// A sticky folder that everyone may write to, as /tmp, with a file of the user's own
// outside it that a planted link names.
struct SharedFolder {
    TempFolder root;
    std::string shared = root.sub("shared");
    std::string mine = root.sub("mine");
    std::string victim = mine + "/settings.conf";
    std::string picture = mine + "/picture.jpg";

    SharedFolder() {
        ::chmod(shared.c_str(), 01777);
        writeFile(victim, "the user's own settings");
        writeFile(picture, "the user's picture");
    }
    // A link made by another user (nobody) in the shared folder.
    bool plant(const std::string& name, const std::string& to) const {
        const std::string link = shared + "/" + name;
        return runUnprivileged([&] { return ::symlink(to.c_str(), link.c_str()) == 0 ? 0 : 1; }) ==
               0;
    }
};

struct PlantedCase {
    const char* what;
    // Plants the link and does the write; returns what the write reported.
    std::string (*run)(const SharedFolder&);
    // The file in the user's own folder that must stay as it was.
    std::string SharedFolder::*untouched;
};

void PrintTo(const PlantedCase& c, std::ostream* out) {
    *out << c.what;
}

class PlantedLink : public ::testing::TestWithParam<PlantedCase> {};

// Another user's link in a shared folder is not followed, whatever the machine's own
// setting (fs.protected_symlinks): the write is refused and the link stays.
TEST_P(PlantedLink, IsRefusedAndLeftAsItIs) {
    if (!runningAsRoot()) GTEST_SKIP() << "planting a link as another user needs the superuser";
    SharedFolder f;
    const std::string before = readFile(f.*GetParam().untouched);
    EXPECT_EQ(GetParam().run(f), "File access denied");
    EXPECT_EQ(readFile(f.*GetParam().untouched), before);
    for (const auto& name : entriesIn(f.shared)) {
        struct stat st {};
        ASSERT_EQ(::lstat((f.shared + "/" + name).c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode)) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLink,
    ::testing::Values(PlantedCase{"page",
                                  [](const SharedFolder& f) {
                                      if (!f.plant("page.htm", f.victim))
                                          return std::string("no link");
                                      return pageOutcome(f.shared + "/page.htm", "page");
                                  },
                                  &SharedFolder::victim},
                      PlantedCase{"snippet",
                                  [](const SharedFolder& f) {
                                      if (!f.plant("code.txt", f.victim))
                                          return std::string("no link");
                                      return snippetOutcome(f.shared + "/code.txt");
                                  },
                                  &SharedFolder::victim},
                      PlantedCase{"page in a planted folder link",
                                  [](const SharedFolder& f) {
                                      if (!f.plant("site", f.mine)) return std::string("no link");
                                      return pageOutcome(f.shared + "/site/settings.conf", "page");
                                  },
                                  &SharedFolder::victim},
                      PlantedCase{"relative link to a link",
                                  [](const SharedFolder& f) {
                                      if (!f.plant("a.htm", "../mine/settings.conf") ||
                                          !f.plant("b.htm", "a.htm"))
                                          return std::string("no link");
                                      return pageOutcome(f.shared + "/b.htm", "page");
                                  },
                                  &SharedFolder::victim},
                      // A copy never reports: a refused copy is a skipped one.
                      PlantedCase{"copy onto the link",
                                  [](const SharedFolder& f) {
                                      if (!f.plant("picture.jpg", f.victim))
                                          return std::string("no link");
                                      writeFile(f.root.file("new.jpg"), "new picture");
                                      return CopyFileQuietly(f.root.file("new.jpg"),
                                                             f.shared + "/picture.jpg")
                                                 ? std::string("copied")
                                                 : std::string("File access denied");
                                  },
                                  &SharedFolder::victim},
                      PlantedCase{"copy from the link",
                                  [](const SharedFolder& f) {
                                      if (!f.plant("slide.jpg", f.picture))
                                          return std::string("no link");
                                      const std::string to = f.root.sub("work") + "/slide.jpg";
                                      const bool copied =
                                          CopyFileQuietly(f.shared + "/slide.jpg", to);
                                      return copied || fs::exists(to)
                                                 ? std::string("copied")
                                                 : std::string("File access denied");
                                  },
                                  &SharedFolder::picture}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// The links the system itself follows there: the user's own and the folder owner's.
TEST(SharedFolderLinks, TheUsersOwnAndTheFolderOwnersAreFollowed) {
    if (!runningAsRoot()) GTEST_SKIP() << "a folder of another owner needs the superuser";
    SharedFolder f;
    fs::create_symlink(f.victim, f.shared + "/mine.htm");
    EXPECT_EQ(pageOutcome(f.shared + "/mine.htm", "own link"), "");
    EXPECT_EQ(readFile(f.victim), "own link\r\n");
    // A shared folder of nobody's with nobody's link in it.
    ASSERT_EQ(::chown(f.shared.c_str(), Nobody, Nobody), 0);
    ASSERT_TRUE(f.plant("theirs.htm", f.picture));
    EXPECT_EQ(pageOutcome(f.shared + "/theirs.htm", "owner's link"), "");
    EXPECT_EQ(readFile(f.picture), "owner's link\r\n");
    EXPECT_TRUE(fs::is_symlink(f.shared + "/theirs.htm"));
}

struct SpecialCase {
    const char* what;
    // Makes the entry `path`, with what it links to in the folder `elsewhere`; false where
    // this machine cannot.
    bool (*make)(const std::string& path, const std::string& elsewhere);
};

void PrintTo(const SpecialCase& c, std::ostream* out) {
    *out << c.what;
}

mode_t typeOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

std::string nameOf(const std::string& path) {
    return fs::path(path).filename().string();
}

class SpecialTarget : public ::testing::TestWithParam<SpecialCase> {};

// A page or snippet named like a pipe, a device or a socket is refused, and the entry (and
// what it links to) stays what it was.
TEST_P(SpecialTarget, IsRefusedAndStaysWhatItWas) {
    TempFolder folder;
    const std::string work = folder.sub("work");
    const std::string elsewhere = folder.sub("elsewhere");
    for (const char* name : {"page.htm", "code.txt"}) {
        const std::string target = work + "/" + name;
        if (!GetParam().make(target, elsewhere)) GTEST_SKIP() << "cannot make one here";
        const mode_t type = typeOf(target);
        struct stat linked {};
        ASSERT_EQ(::stat(target.c_str(), &linked), 0);
        const std::string outcome =
            std::string(name) == "page.htm" ? pageOutcome(target, "page") : snippetOutcome(target);
        EXPECT_EQ(outcome, "File access denied") << name;
        EXPECT_EQ(typeOf(target), type) << name;
        struct stat after {};
        ASSERT_EQ(::stat(target.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, linked.st_ino) << name;
        EXPECT_EQ(after.st_mode, linked.st_mode) << name;
    }
    EXPECT_EQ(typeOf("/dev/null"), static_cast<mode_t>(S_IFCHR));
    EXPECT_EQ(entriesIn(work), (std::vector<std::string>{"code.txt", "page.htm"}));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialTarget,
    ::testing::Values(
        SpecialCase{"pipe", [](const std::string& p,
                               const std::string&) { return ::mkfifo(p.c_str(), 0666) == 0; }},
        SpecialCase{"device",
                    [](const std::string& p, const std::string&) {
                        return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                    }},
        // A device node of the test's own where it may make one: a fault would otherwise
        // replace the machine's /dev/null, which only the superuser could do.
        SpecialCase{"link to a device",
                    [](const std::string& p, const std::string& elsewhere) {
                        const std::string device = elsewhere + "/" + nameOf(p);
                        if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
                            return ::symlink(device.c_str(), p.c_str()) == 0;
                        return !runningAsRoot() && ::symlink("/dev/null", p.c_str()) == 0;
                    }},
        SpecialCase{"link to a pipe",
                    [](const std::string& p, const std::string& elsewhere) {
                        const std::string pipe = elsewhere + "/" + nameOf(p);
                        return ::mkfifo(pipe.c_str(), 0666) == 0 &&
                               ::symlink(pipe.c_str(), p.c_str()) == 0;
                    }},
        SpecialCase{"socket",
                    [](const std::string& p, const std::string&) {
                        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                        sockaddr_un address{};
                        address.sun_family = AF_UNIX;
                        if (fd < 0 || p.size() >= sizeof address.sun_path) return false;
                        std::memcpy(address.sun_path, p.c_str(), p.size() + 1);
                        const bool bound =
                            ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
                        ::close(fd);
                        return bound;
                    }}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// A small memory file system of its own, mounted for the test's life: only the superuser
// may mount one.
class SmallDisk {
public:
    SmallDisk(std::string at, const std::string& size) : at_(std::move(at)) {
        const std::string options = "size=" + size + ",mode=0755";
        mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }

    // Takes all the room that is left.
    void fill() const {
        const int fd = ::open((at_ + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const std::string block(4096, 'f');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        if (fd >= 0) ::close(fd);
    }
    void free() const { ::unlink((at_ + "/filler").c_str()); }

private:
    std::string at_;
    bool mounted_ = false;
};

// The page is rewritten in place where its folder takes no new file (here: the folder is
// the superuser's, the writer nobody). On a full disk the rewrite fails before it writes a
// byte, and the old page stays whole; with room it gives the new page whole.
TEST(InPlaceRewrite, AFullDiskLeavesTheOldPageWhole) {
    if (!runningAsRoot()) GTEST_SKIP() << "mounting a small disk needs the superuser";
    TempFolder folder;
    SmallDisk disk(folder.sub("disk"), "512k");
    if (!disk.mounted()) GTEST_SKIP() << "no file system may be mounted here";
    const std::string site = folder.file("disk/site");
    ASSERT_EQ(::mkdir(site.c_str(), 0755), 0);
    const std::string page = site + "/page.htm";
    const std::string old = "<html>the old page</html>\r\n";
    writeFile(page, old);
    ASSERT_EQ(::chmod(page.c_str(), 0666), 0);
    const std::string line(999, 'n');
    const auto rewrite = [&] {
        return runUnprivileged([&] {
            try {
                TextFileWriter file(page);
                for (int i = 0; i < 300; ++i) file.writeLine(line);
                file.commit();
                return 1;
            } catch (const EInOutError& error) {
                return std::string(error.what()) == "Disk full" ? 0 : 2;
            }
        });
    };

    const ino_t inode = statOf(page).st_ino;
    disk.fill();
    EXPECT_EQ(rewrite(), 0) << "1: written, 2: another error";
    EXPECT_EQ(readFile(page), old);
    EXPECT_EQ(entriesIn(site), std::vector<std::string>{"page.htm"});

    disk.free();
    EXPECT_EQ(rewrite(), 1);
    std::string expected;
    for (int i = 0; i < 300; ++i) expected += line + "\r\n";
    EXPECT_TRUE(readFile(page) == expected) << "the new page is not whole";
    EXPECT_EQ(statOf(page).st_ino, inode) << "not rewritten in place";
}

// Replacing another user's file, the superuser gives the new one back to its owner and
// group, with its mode.
TEST(ReplacedOwner, KeptByThePageTheSnippetAndACopy) {
    if (!runningAsRoot()) GTEST_SKIP() << "only the superuser may give a file to another";
    TempFolder folder;
    writeFile(folder.file("source.jpg"), "new picture");
    const std::vector<std::string> names = {"page.htm", "code.txt", "picture.jpg"};
    for (const auto& name : names) {
        writeFile(folder.file(name), "theirs");
        ASSERT_EQ(::chown(folder.file(name).c_str(), Nobody, Nobody + 1), 0);
        ASSERT_EQ(::chmod(folder.file(name).c_str(), 0640), 0);
    }
    writePage(folder.file("page.htm"), "page");
    EXPECT_EQ(snippetOutcome(folder.file("code.txt")), "");
    EXPECT_TRUE(CopyFileQuietly(folder.file("source.jpg"), folder.file("picture.jpg")));
    for (const auto& name : names) {
        const struct stat st = statOf(folder.file(name));
        EXPECT_EQ(st.st_uid, Nobody) << name;
        EXPECT_EQ(st.st_gid, Nobody + 1) << name;
        EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
        EXPECT_NE(readFile(folder.file(name)), "theirs") << name;
    }
}

// A temporary that a running writer holds (locked, as every writer locks its own) is not
// a leftover: the cleanup leaves it, and takes it once no one holds it.
TEST(StaleTemporaries, OneThatARunningWriterHoldsIsLeft) {
    TempFolder folder;
    const std::string held = ".~quendrix.0badcafe.tmp";
    const std::string stale = ".~quendrix.00c0ffee.tmp";
    writeFile(folder.file(held), "being written");
    writeFile(folder.file(stale), "left by a killed run");
    int locked[2];
    int release[2];
    ASSERT_EQ(::pipe(locked), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The writer does not outlive a failed assertion.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0 && ::kill(pid, SIGKILL) == 0) ::waitpid(pid, nullptr, 0);
        }
    } reaper{writer};
    if (writer == 0) {
        const int fd = ::open(folder.file(held).c_str(), O_WRONLY);
        char byte = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 1 : 0;
        if (::write(locked[1], &byte, 1) != 1 || ::read(release[0], &byte, 1) != 1) ::_exit(1);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(locked[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);

    writePage(folder.file("page.htm"), "page");
    EXPECT_EQ(entriesIn(folder.str()), (std::vector<std::string>{held, "page.htm"}));
    removeStaleTemporaries(folder.str());
    EXPECT_EQ(entriesIn(folder.str()), (std::vector<std::string>{held, "page.htm"}));
    EXPECT_EQ(readFile(folder.file(held)), "being written");

    ASSERT_EQ(::write(release[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    reaper.pid = 0;
    for (int fd : {locked[0], locked[1], release[0], release[1]}) ::close(fd);
    removeStaleTemporaries(folder.str());
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"page.htm"});
}

}  // namespace
}  // namespace quendrix

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

// Whether some part of `path` is a link.
bool holdsALink(const std::string& path) {
    std::string prefix;
    for (const auto& part : fs::path(path)) {
        prefix = prefix.empty() ? part.string() : (fs::path(prefix) / part).string();
        struct stat st {};
        if (::lstat(prefix.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return true;
    }
    return false;
}

// The program walks links itself; where nothing forbids a link it must reach the file the
// system reaches, by a path that holds no link, also through ".." after a link (which goes
// up from where the link leads) and from the current folder.
TEST(ResolvedPath, NamesTheFileTheSystemOpens) {
    TempFolder folder;
    fs::create_directories(folder.file("real/deep/er"));
    writeFile(folder.file("real/deep/file.txt"), "deep");
    writeFile(folder.file("real/top.txt"), "top");
    fs::create_symlink(folder.file("real/deep/er"), folder.file("abs"));
    fs::create_symlink("real/deep", folder.file("rel"));
    fs::create_symlink("rel", folder.file("chain"));
    fs::create_symlink("../file.txt", folder.file("real/deep/er/up"));
    const std::vector<std::string> paths = {"abs/../file.txt",
                                            "rel/file.txt",
                                            "chain/er/up",
                                            "chain/../top.txt",
                                            "./rel//file.txt",
                                            "abs/up",
                                            "real/deep/er/../../top.txt",
                                            "rel/er/../er/up"};
    // The current folder comes back also when an assertion ends the test.
    struct Back {
        fs::path to = fs::current_path();
        ~Back() { fs::current_path(to); }
    } back;
    for (const bool relative : {false, true}) {
        if (relative) fs::current_path(folder.path());
        for (const auto& name : paths) {
            const std::string path = relative ? name : folder.file(name);
            struct stat st {};
            int error = -1;
            const std::string resolved = resolvePath(path, st, error);
            ASSERT_EQ(error, 0) << path;
            EXPECT_FALSE(holdsALink(resolved)) << path << " -> " << resolved;
            EXPECT_EQ(statOf(resolved).st_ino, statOf(path).st_ino) << path << " -> " << resolved;
            EXPECT_EQ(st.st_ino, statOf(path).st_ino) << path;
        }
    }
    // A missing name gives where it would be made, with the links before it followed.
    struct stat st {};
    int error = 0;
    EXPECT_EQ(resolvePath(folder.file("chain/new.htm"), st, error),
              folder.file("real/deep/new.htm"));
    EXPECT_EQ(error, ENOENT);
}

}  // namespace
}  // namespace quendrix
