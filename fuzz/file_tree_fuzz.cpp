// SPDX-License-Identifier: MIT
// A page written into a small random tree of files, folders, links (to files, folders,
// devices, pipes, to nothing and in loops), pipes, sockets and devices, some links planted by
// another user in a shared folder: whatever the tree, no special file becomes a plain file,
// nothing outside the tree changes, no temporary is left, and every file holds its old bytes
// or the page's new ones (the page in one file at most).
//
// The input: one byte of switches, then one group of three bytes per entry (its kind, its
// folder and what it names), then the page's target: the entry it is written to.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "page_fuzz_support.h"
#include "platform/errors.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"

namespace {

namespace fs = std::filesystem;

using quendrix::fuzzing::readWhole;
using quendrix::fuzzing::removeTree;
using quendrix::fuzzing::workFolder;

constexpr std::size_t MaxEntries = 12;
const char* const Names[] = {"page.htm", "a", "b", "c.htm", "sub", "x"};

struct Entry {
    mode_t type = 0;
    std::string link;   // a link's text
    std::string bytes;  // a plain file's bytes
    uid_t owner = 0;
};

using Snapshot = std::map<std::string, Entry>;

// Everything below `root`, as lstat sees it; only plain files are read.
Snapshot snapshot(const std::string& root) {
    Snapshot all;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(root, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        const std::string path = it->path().string();
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) std::abort();
        Entry entry;
        entry.type = st.st_mode & S_IFMT;
        entry.owner = st.st_uid;
        if (S_ISLNK(st.st_mode)) entry.link = fs::read_symlink(path).string();
        if (S_ISREG(st.st_mode)) entry.bytes = readWhole(path);
        all[path.substr(root.size())] = entry;
    }
    return all;
}

bool makeSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd < 0 || path.size() >= sizeof address.sun_path) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// What lies outside the tree and must stay as it is: a file, a folder, a pipe and (where
// this process may make one) a device of its own. The machine's own devices are never
// named: a fault would replace them.
struct Outside {
    std::string folder;
    std::string file, sub, pipe, device;
    bool hasDevice = false;
};

const Outside& outside() {
    static const Outside* const made = [] {
        auto* o = new Outside;
        o->folder = workFolder() + "/outside";
        fs::create_directories(o->folder + "/sub");
        o->file = o->folder + "/file.txt";
        o->sub = o->folder + "/sub";
        o->pipe = o->folder + "/pipe";
        o->device = o->folder + "/null";
        std::ofstream(o->file, std::ios::binary) << "outside";
        ::mkfifo(o->pipe.c_str(), 0666);
        o->hasDevice = ::mknod(o->device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        return o;
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrix;
    if (size < 2) return 0;
    const Outside& out = outside();
    // The tree is the folder `tree` and all below it; its entries are made below `top`, so
    // that a relative link that goes up stays in the tree.
    const std::string tree = workFolder() + "/tree";
    const std::string top = tree + "/top";
    removeTree(tree);
    fs::create_directories(top);
    const std::uint8_t switches = data[0];
    const bool root = ::geteuid() == 0;
    // A shared folder (sticky, everyone may write) as the first folder.
    if (switches & 1) ::chmod(top.c_str(), 01777);

    // The entries, each in the top folder or in a folder made before.
    std::vector<std::string> paths;
    std::vector<std::string> folders = {top};
    std::size_t at = 1;
    for (; at + 3 <= size && paths.size() < MaxEntries; at += 3) {
        const std::uint8_t kind = data[at] % 13;
        if (kind == 12) {
            ++at;
            break;  // the end of the entries
        }
        const std::string& folder = folders[data[at + 1] % folders.size()];
        const std::string path = folder + "/" + Names[(data[at + 1] / 16) % std::size(Names)];
        const std::uint8_t what = data[at + 2];
        const std::string other = paths.empty() ? top + "/none" : paths[what % paths.size()];
        bool made = false;
        switch (kind) {
            case 0:
            case 1: {
                // Only a new name: an existing pipe would block the open.
                const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
                const std::string bytes = std::string(what % 7, 'o') + "old " + path;
                made = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) ==
                                      static_cast<ssize_t>(bytes.size());
                if (fd >= 0) ::close(fd);
                break;
            }
            case 2:
                made = ::mkdir(path.c_str(), (what & 1) ? 01777 : 0755) == 0;
                // A folder of another user's, where that user's links are followed.
                if (made && root && (what & 2)) ::chown(path.c_str(), 65534, 65534);
                if (made) folders.push_back(path);
                break;
            case 3:
                made = ::symlink(other.c_str(), path.c_str()) == 0;
                break;
            case 4:  // relative, to a name beside it or above it
                made = ::symlink(
                           (what & 1)
                               ? Names[what / 2 % std::size(Names)]
                               : (std::string("../") + Names[what / 2 % std::size(Names)]).c_str(),
                           path.c_str()) == 0;
                break;
            case 5:
                made = ::symlink(path.c_str(), path.c_str()) == 0;  // a loop of one
                break;
            case 6:
                made = ::mkfifo(path.c_str(), 0666) == 0;
                break;
            case 7:
                made = ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
                break;
            case 8:
                made = makeSocket(path);
                break;
            case 9: {
                // Out of the tree only to what a page may never replace.
                const std::string& target = out.hasDevice && (what & 1) ? out.device : out.pipe;
                made = ::symlink(target.c_str(), path.c_str()) == 0;
                break;
            }
            case 10: {
                // Planted by another user in a shared folder, out of the tree: never followed.
                struct stat owner {};
                if (!root || ::stat(folder.c_str(), &owner) != 0 || owner.st_uid == 65534) break;
                const std::string targets[] = {out.file, out.sub, out.sub + "/missing"};
                made = ::chmod(folder.c_str(), 01777) == 0 &&
                       ::symlink(targets[what % 3].c_str(), path.c_str()) == 0 &&
                       ::lchown(path.c_str(), 65534, 65534) == 0;
                break;
            }
            case 11:
                made = ::symlink(other.c_str(), path.c_str()) == 0;
                // Planted by another user: followed only where that user owns the folder.
                if (made && root) ::lchown(path.c_str(), 65534, 65534);
                break;
        }
        if (made) paths.push_back(path);
    }
    std::string target = top + "/page.htm";
    if (at < size && !paths.empty()) target = paths[data[at] % paths.size()];
    if (at + 1 < size && (data[at + 1] & 1)) target += "/page.htm";

    const Snapshot outsideBefore = snapshot(out.folder);
    const Snapshot before = snapshot(tree);
    std::string lines;
    const std::size_t count = 1 + (switches >> 1) % 40;
    for (std::size_t i = 0; i < count; ++i) lines += "new line of the page\r\n";

    bool written = false;
    try {
        TextFileWriter file(target);
        file.writeAscii(lines);
        file.commit();
        written = true;
    } catch (const EInOutError&) {
    }

    if (snapshot(out.folder).size() != outsideBefore.size()) std::abort();
    for (const auto& [path, entry] : snapshot(out.folder)) {
        const Entry& was = outsideBefore.at(path);
        if (entry.type != was.type || entry.bytes != was.bytes) std::abort();
    }
    const Snapshot after = snapshot(tree);
    int changed = 0;
    for (const auto& [path, entry] : after) {
        if (isTemporaryName(fs::path(path).filename().string())) std::abort();
        const auto was = before.find(path);
        if (was == before.end()) {
            // A new file: the page, where its name was free.
            if (entry.type != S_IFREG || entry.bytes != lines) std::abort();
            ++changed;
            continue;
        }
        if (entry.type != was->second.type || entry.link != was->second.link) std::abort();
        if (entry.bytes != was->second.bytes) {
            if (entry.bytes != lines) std::abort();
            ++changed;
        }
    }
    for (const auto& [path, entry] : before)
        if (after.find(path) == after.end()) std::abort();
    if (changed != (written ? 1 : 0)) std::abort();
    return 0;
}
