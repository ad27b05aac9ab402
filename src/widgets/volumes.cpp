// SPDX-License-Identifier: MIT
#include "widgets/volumes.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#else
#include <QDir>
#include <QStorageInfo>
#endif

namespace quendrix {

namespace {

// Kernel interfaces, memory-backed system areas and container layers: none of them is where
// a person keeps a web page.
constexpr std::array<std::string_view, 30> PseudoFileSystems{
    "autofs",          "binfmt_misc", "bpf",        "cgroup",   "cgroup2", "configfs",
    "debugfs",         "devpts",      "devtmpfs",   "efivarfs", "fusectl", "hugetlbfs",
    "mqueue",          "nsfs",        "overlay",    "proc",     "pstore",  "ramfs",
    "rpc_pipefs",      "securityfs",  "selinuxfs",  "squashfs", "sysfs",   "tracefs",
    "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "nfsd",     "devfs",   "shm"};

// Compares whole path parts: "/run" holds itself and "/run/user" but not "/runner", because a
// slash must follow the prefix. The folder is expected without a trailing slash.
bool isUnder(std::string_view path, std::string_view folder) {
    return path == folder ||
           (path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
            path[folder.size()] == '/');
}

bool isSystemArea(std::string_view rootPath) {
    // Has to come first, since the "/run" entry below would reject these paths.
    if (isUnder(rootPath, "/run/media")) return false;  // removable media
    for (std::string_view area :
         {"/proc", "/sys", "/dev", "/run", "/snap", "/var/run", "/var/lock"}) {
        if (isUnder(rootPath, area)) return true;
    }
    return false;
}

// The -1 for any other character lets unescapeLabel leave a malformed escape as it stands.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The mount table's escapes of blanks, tabs, line breaks and backslashes: "\040" and the like.
std::string unescapeMountField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            const auto octal = [&](std::size_t at) { return field[at] >= '0' && field[at] <= '7'; };
            if (octal(i + 1) && octal(i + 2) && octal(i + 3)) {
                const int value =
                    (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
                // Three octal digits can reach 511, more than a byte holds. "\040" gives 0 * 64 +
                // 4 * 8 + 0 = 32, a blank, while "\777" is copied as plain text.
                if (value < 256) {
                    out.push_back(static_cast<char>(value));
                    i += 3;
                    continue;
                }
            }
        }
        out.push_back(field[i]);
    }
    return out;
}

// A lone "/" is kept, because isUserVolume and userVolumes recognise the root by exactly that
// text.
std::string cleanPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

#ifdef __linux__
// Reads piece by piece until the end, as files under /proc do not tell their length beforehand. A
// file that cannot be opened gives an empty text.
std::string readSmallFile(const char* path) {
    std::string text;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Bounds the memory used: once more than 16 MiB are held, reading stops and the text ends
        // there.
        if (got <= 0 || text.size() > (std::size_t{16} << 20)) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

// Follows the symbolic links to the final path; empty when the path cannot be resolved.
std::string realPath(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return {};
    std::string out(resolved);
    std::free(resolved);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own allocation
    return out;
}

// The label links' escapes: "\x20" for a blank.
std::string unescapeLabel(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '\\' && i + 3 < name.size() && name[i + 1] == 'x' &&
            hexDigit(name[i + 2]) >= 0 && hexDigit(name[i + 3]) >= 0) {
            // "\x20" becomes 2 * 16 + 0 = 32, a blank.
            out.push_back(static_cast<char>(hexDigit(name[i + 2]) * 16 + hexDigit(name[i + 3])));
            i += 3;
            continue;
        }
        out.push_back(name[i]);
    }
    return out;
}

// Searches backwards from device to label: a link in the by-label folder bears the label as its
// name and points to the device. Both sides are resolved first, since the mount table may itself
// name the device through a link. A source outside /dev, such as a network share, gets no label.
std::string labelFromDiskLinks(const MountEntry& entry) {
    if (entry.device.rfind("/dev/", 0) != 0) return {};
    const std::string device = realPath(entry.device);
    // Without this check a device that cannot be resolved would match a link whose target is gone,
    // since both give an empty path.
    if (device.empty()) return {};
    DIR* labels = ::opendir("/dev/disk/by-label");
    if (labels == nullptr) return {};
    std::string label;
    while (const dirent* link = ::readdir(labels)) {
        const std::string name = link->d_name;
        if (name == "." || name == "..") continue;
        if (realPath("/dev/disk/by-label/" + name) == device) {
            label = unescapeLabel(name);
            break;
        }
    }
    ::closedir(labels);
    return label;
}
#endif

// What the probes of one listing share with the threads that run them; the threads of a
// mount that never answers hold it until the process ends.
struct ProbeAnswers {
    std::mutex mutex;
    std::condition_variable answered;
    std::vector<int> answers;  // -1 not yet, 0 no, 1 yes
    // Probes still to be waited for, guarded by the mutex just as the answers are.
    std::size_t pending = 0;
};

}  // namespace

bool isUserVolume(std::string_view fileSystemType, std::string_view rootPath) {
    // Tested before the type, because the root of a container is often an overlay, which the list
    // would turn away.
    if (rootPath == "/") return true;
    if (std::find(PseudoFileSystems.begin(), PseudoFileSystems.end(), fileSystemType) !=
        PseudoFileSystems.end())
        return false;
    // A memory file system is the system's scratch space, except the one for temporary files.
    if (fileSystemType == "tmpfs") return rootPath == "/tmp";
    return !isSystemArea(rootPath);
}

std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> table;
    // id parent major:minor root mount-point options [optional fields] - type source ...
    while (!text.empty()) {
        // A last line without a break ends at the text's size; the clamps keep remove_prefix from
        // going past the end.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        std::vector<std::string_view> fields;
        while (!line.empty()) {
            const std::size_t blank = std::min(line.find(' '), line.size());
            fields.push_back(line.substr(0, blank));
            line.remove_prefix(std::min(blank + 1, line.size()));
        }
        const auto separator = std::find(fields.begin(), fields.end(), "-");
        const auto at = static_cast<std::size_t>(separator - fields.begin());
        // The number of optional fields varies, so type and source are counted from the "-". In
        // "30 1 8:2 / /home rw shared:5 - ext4 /dev/sda2 rw" it is field 7, which puts the type at
        // 8 and the source at 9; the mount point is field 4 in any case. A line too short for this
        // is skipped.
        if (separator == fields.end() || at < 6 || at + 2 >= fields.size()) continue;
        table.push_back({cleanPath(unescapeMountField(fields[4])), std::string(fields[at + 1]),
                         unescapeMountField(fields[at + 2])});
    }
    return table;
}

// Can block for as long as the file system takes to answer, which is why userVolumes calls it on a
// separate thread. A file mounted over a file is answered with no.
bool probeMountedFolder(const std::string& rootPath) {
#ifdef __linux__
    struct statvfs volume {};
    if (::statvfs(rootPath.c_str(), &volume) != 0) return false;
    struct stat status {};
    return ::stat(rootPath.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
#else
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(rootPath))).isDir();
#endif
}

// Filters the table, probes each candidate on its own thread, then waits once for all of them, so
// a dead mount costs no more than the limit however many there are. A no drops the mount; a
// missing answer keeps it, marked as unanswered and without a label. labelOf runs on the calling
// thread, after the wait.
std::vector<Volume> userVolumes(const std::vector<MountEntry>& table, const VolumeProbe& probe,
                                std::chrono::milliseconds limit,
                                const std::function<std::string(const MountEntry&)>& labelOf) {
    std::vector<const MountEntry*> candidates;
    const MountEntry* rootEntry = nullptr;
    std::set<std::string> seen{"/"};
    for (const MountEntry& entry : table) {
        if (!isUserVolume(entry.fileSystemType, entry.rootPath)) continue;
        if (entry.rootPath == "/") {
            rootEntry = &entry;  // the last mount over the root is the one that shows
            continue;
        }
        if (!seen.insert(entry.rootPath).second) continue;
        candidates.push_back(&entry);
    }

    auto answers = std::make_shared<ProbeAnswers>();
    answers->answers.assign(candidates.size(), -1);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        {
            const std::lock_guard lock(answers->mutex);
            // Counted before the thread starts; a quick probe could otherwise lower the unsigned
            // count below zero.
            ++answers->pending;
        }
        try {
            // Captures copies only: the detached thread may outlive this call, and with it the
            // candidates and the table they point into.
            std::thread([answers, probe, i, path = candidates[i]->rootPath] {
                const bool yes = probe(path);
                const std::lock_guard lock(answers->mutex);
                answers->answers[i] = yes ? 1 : 0;
                --answers->pending;
                answers->answered.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            // No thread to ask it on: the mount is listed without its details.
            const std::lock_guard lock(answers->mutex);
            // Takes the count back, or the wait below would last the full limit for a thread that
            // never started. The answer stays -1.
            --answers->pending;
        }
    }
    std::vector<int> settled;
    {
        std::unique_lock lock(answers->mutex);
        answers->answered.wait_for(lock, limit, [&] { return answers->pending == 0; });
        // Copied under the lock, because a late thread may still write its answer while the list
        // is being built.
        settled = answers->answers;
    }

    // The root is listed without a probe, even when the table is empty.
    std::vector<Volume> volumes{{"/", rootEntry ? labelOf(*rootEntry) : std::string(), true}};
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (settled[i] == 0) continue;  // files mounted over files, or a folder that is gone
        const bool answered = settled[i] == 1;
        volumes.push_back({candidates[i]->rootPath,
                           answered ? labelOf(*candidates[i]) : std::string(), answered});
    }
    // Sorting starts at the second element, so the root stays first.
    std::sort(volumes.begin() + 1, volumes.end(),
              [](const Volume& a, const Volume& b) { return a.rootPath < b.rootPath; });
    return volumes;
}

std::vector<Volume> machineVolumes() {
#ifdef __linux__
    // If the mount table cannot be read, the empty text parses to an empty table and the result is
    // the root alone.
    return userVolumes(parseMountInfo(readSmallFile("/proc/self/mountinfo")), probeMountedFolder,
                       std::chrono::milliseconds(200), labelFromDiskLinks);
#else
    std::vector<MountEntry> table;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        table.push_back(
            {QDir::cleanPath(QDir::fromNativeSeparators(storage.rootPath())).toStdString(),
             storage.fileSystemType().toStdString(), storage.device().toStdString()});
    }
    return userVolumes(table, probeMountedFolder, std::chrono::milliseconds(200),
                       [](const MountEntry&) { return std::string(); });
#endif
}

QString pathText(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Gives the index of the longest root that holds the folder, or -1. With roots "/", "/mnt" and
// "/mnt/usb", the folder "/mnt/usb/site" gives 2 and "/mnt2" gives 0. Of equal roots the first
// wins.
int volumeHolding(const QStringList& roots, const QString& folder) {
    int best = -1;
    qsizetype bestLength = -1;
    for (int i = 0; i < roots.size(); ++i) {
        const QString& root = roots.at(i);
        // The added slash keeps "/mnt" from holding "/mnt2"; a root that already ends in one, such
        // as "/", must not get a second, or nothing below it would match.
        const bool holds =
            folder == root ||
            folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    return best;
}

}  // namespace quendrix
