// SPDX-License-Identifier: MIT
#include "platform/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <random>
#include <utility>

#include "platform/errors.h"
#include "platform/resolve_path.h"
#include "platform/system_path.h"

namespace quendrix {

namespace {

constexpr std::string_view TemporaryPrefix = ".~quendrix.";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr std::size_t TemporaryDigits = 8;

std::string folderOf(const std::string& path) {
    const auto at = path.rfind('/');
    if (at == std::string::npos) return ".";
    if (at == 0) return "/";
    return path.substr(0, at);
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// An unnamed file can be given a name only through /proc (or with a privilege).
bool canNameUnnamedFiles() {
    static const bool available = ::access("/proc/self/fd", X_OK) == 0;
    return available;
}

// Whether the system names an unnamed file by its descriptor for the process that opened it
// (newer systems do); until one refuses, the path through /proc is not needed.
thread_local bool namedByDescriptor = true;

// Gives the unnamed file `fd` the name `name`; an error number on failure, else 0.
int nameUnnamedFile(int fd, const std::string& name) {
    if (namedByDescriptor) {
        if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
        // A system that does not allow it answers as for a missing file; any other answer is
        // about the name, and /proc would give it as well.
        if (errno != ENOENT) return errno;
    }
    char self[32];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    if (::linkat(AT_FDCWD, self, AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) != 0) return errno;
    namedByDescriptor = false;
    return 0;
}

bool unsupported(int error) {
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
}

bool deniedFolder(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// The folder that this program last wrote a page into, as the write left it. Entries appear
// only by changing a folder, so while it is unchanged it holds no leftover of an ended run:
// the next write there need not look (a working folder may hold hundreds of images).
struct FolderState {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    // The mode that a new file asked for here was seen to get exactly (the umask and the
    // folder's default permissions took nothing from it), or 0. A change of the folder's
    // default permissions changes the folder, so this holds as long as the state does (and
    // the umask, which the program never changes).
    mode_t exactMode = 0;
};

thread_local std::optional<FolderState> lastFolder;

std::optional<FolderState> stateOf(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return std::nullopt;
    return FolderState{folder, st.st_dev, st.st_ino, st.st_mtim, st.st_ctim};
}

bool sameState(const FolderState& a, const FolderState& b) {
    const auto same = [](const timespec& x, const timespec& y) {
        return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
    };
    return a.device == b.device && a.inode == b.inode && same(a.modified, b.modified) &&
           same(a.changed, b.changed);
}

}  // namespace

bool isTemporaryName(std::string_view name) noexcept {
    if (name.size() != TemporaryPrefix.size() + TemporaryDigits + TemporarySuffix.size())
        return false;
    if (name.substr(0, TemporaryPrefix.size()) != TemporaryPrefix) return false;
    if (name.substr(name.size() - TemporarySuffix.size()) != TemporarySuffix) return false;
    for (std::size_t i = 0; i < TemporaryDigits; ++i)
        if (!isHexDigit(name[TemporaryPrefix.size() + i])) return false;
    return true;
}

void removeStaleTemporaries(const std::string& folder) noexcept {
    if (!isSystemPath(folder)) return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name)) continue;
        // A temporary that a running writer holds is locked for its whole life; one that no
        // one holds was left by a run that ended. One that cannot be opened to ask is kept.
        const int fd = ::openat(dirFd, entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

std::string followLinks(const std::string& path) {
    struct stat st {};
    int error = 0;
    return resolvePath(path, st, error);
}

FileReplacement::FileReplacement(const std::string& target, mode_t newMode, Options options)
    : sync_(options.sync) {
    requireSystemPath(target);
    struct stat st {};
    int error = 0;
    if (options.resolved) {
        target_ = target;
        error = ::lstat(target_.c_str(), &st) == 0 ? 0 : errno;
    } else {
        target_ = resolvePath(target, st, error);
    }
    mode_t mode = newMode;
    if (error == 0) {
        if (S_ISDIR(st.st_mode)) raiseIoError(EISDIR);
        // A pipe, a device or a socket is no page: replacing it would put a plain file in
        // place of something the system (or another program) relies on.
        if (!S_ISREG(st.st_mode)) raiseIoError(EACCES);
        // The system answers for every way a file may be shut to this process (capabilities,
        // access lists, a file made immutable, a network file system's own rules).
        if (::access(target_.c_str(), W_OK) != 0) raiseIoError(errno);
        existed_ = true;
        mode = st.st_mode & 07777;
        owner_ = st.st_uid;
        group_ = st.st_gid;
    } else if (error != ENOENT) {
        // A name the folder cannot hold must fail here, not when the file is put in place.
        raiseIoError(error);
    }
    folder_ = folderOf(target_);
    // The folder is known clean when it is as the program's last write left it; a page write
    // looks for leftovers otherwise, and a copy into that folder keeps it known.
    if (options.removeStale || (lastFolder && lastFolder->path == folder_)) {
        const auto now = stateOf(folder_);
        known_ = now && lastFolder && sameState(*now, *lastFolder);
        if (known_) {
            exactMode_ = lastFolder->exactMode;
        } else if (options.removeStale) {
            removeStaleTemporaries(folder_);
            known_ = now.has_value();
        }
    }
    try {
        openBeside(mode);
    } catch (const EInOutError& error) {
        if (!options.rewriteInPlace || !existed_ || !deniedFolder(error.errorNumber())) throw;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
        // Only a plain file is rewritten: a pipe or a device is no page.
        if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
            discard();
            throw;
        }
        inPlace_ = true;
        return;
    }
    // The new file replaces the old one as its owner's, with its permissions, whatever the
    // umask.
    if (existed_) {
        keepOwner();
        keepMode(mode);
    }
}

void FileReplacement::keepOwner() {
    // A new file is the writer's, in the writer's group (or the folder's): only another
    // owner or group needs a look.
    if (owner_ == ::geteuid() && group_ == ::getegid()) return;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || (st.st_uid == owner_ && st.st_gid == group_)) return;
    // Only the superuser may give a file away; any user may give it a group of their own.
    // Where neither is allowed the file becomes the writer's, as it always has.
    if (::fchown(fd_, owner_, group_) != 0 && ::fchown(fd_, static_cast<uid_t>(-1), group_) != 0)
        return;
    // A change of owner takes the set-user and set-group bits away: the mode is set again.
    exactMode_ = 0;
}

void FileReplacement::keepMode(mode_t mode) {
    // Where the same mode was given exactly before, the folder gives it again.
    if (mode == exactMode_ && mode != 0) return;
    struct stat st {};
    if (::fstat(fd_, &st) == 0 && (st.st_mode & 07777) == mode) {
        exactMode_ = mode;
        return;
    }
    exactMode_ = 0;
    if (::fchmod(fd_, mode) != 0) {
        const int error = errno;
        discard();
        raiseIoError(error);
    }
}

FileReplacement::~FileReplacement() {
    discard();
}

std::string FileReplacement::nameBeside() const {
    static std::random_device entropy;
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(entropy()));
    // Not derived from the target's name: a name as long as the folder allows would leave
    // no room for a prefix and suffix.
    std::string name = folder_;
    if (name.back() != '/') name.push_back('/');
    name.append(TemporaryPrefix).append(suffix).append(TemporarySuffix);
    return name;
}

void FileReplacement::openBeside(mode_t mode) {
    if (canNameUnnamedFiles()) {
        fd_ = ::open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            unnamed_ = true;
            lock();
            return;
        }
        if (!unsupported(errno)) raiseIoError(errno);
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary_ = nameBeside();
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            lock();
            // Between the open and the lock another instance's cleanup may have taken the
            // new file for a leftover: it is then no longer under its name.
            struct stat held {};
            struct stat named {};
            if (::fstat(fd_, &held) == 0 && ::lstat(temporary_.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return;
            ::close(std::exchange(fd_, -1));
            if (lock_ >= 0) ::close(std::exchange(lock_, -1));
            temporary_.clear();
            continue;
        }
        const int error = errno;
        temporary_.clear();
        if (error != EEXIST) raiseIoError(error);
    }
    raiseIoError(EEXIST);
}

void FileReplacement::lock() {
    ::flock(fd_, LOCK_EX);
    // The lock is the open file's: it lasts as long as any descriptor of it. Unsynced, the
    // file is closed before it is put in place (the close reports what a network file
    // system could not write), and a second descriptor holds the lock meanwhile; synced,
    // the sync has reported that already and the file stays open until it is in place.
    if (!sync_) lock_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

void FileReplacement::reserve(off_t size) {
    if (!inPlace_) return;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) raiseIoError(errno);
    if (size <= st.st_size) return;
    // The room past the old end is taken without moving the end: a kill before the write
    // leaves the old page exactly as it was.
    int error =
        ::fallocate(fd_, FALLOC_FL_KEEP_SIZE, st.st_size, size - st.st_size) == 0 ? 0 : errno;
    // Where the file system has no such call, the C library's own way writes a zero into
    // every new block: the content already there stays, and the page is as long as the new
    // one until it is written.
    if (error == EOPNOTSUPP || error == ENOSYS)
        error = ::posix_fallocate(fd_, st.st_size, size - st.st_size);
    if (error == 0) return;
    // A reservation that failed half-way gives back what it took; the page is as before.
    ::fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, st.st_size, size - st.st_size);
    [[maybe_unused]] const int restored = ::ftruncate(fd_, st.st_size);
    discard();
    raiseIoError(error);
}

void FileReplacement::syncFolder() const {
    // What a rename or a new name changed lies in the folder. A file system that cannot
    // sync a folder has the name in place all the same: the page is not failed for it.
    const int fd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void FileReplacement::commit(off_t size) {
    const auto fail = [this](int error) {
        discard();
        raiseIoError(error);
    };
    if (inPlace_) {
        if (::ftruncate(fd_, size) != 0) fail(errno);
        if (sync_ && ::fdatasync(fd_) != 0) fail(errno);
        const int fd = std::exchange(fd_, -1);
        if (::close(fd) != 0) fail(errno);
        inPlace_ = false;
        return;
    }
    // The content is on the disk before it takes the name: after a power cut the name
    // holds the old content or the new one, never an empty file.
    if (sync_ && ::fdatasync(fd_) != 0) fail(errno);
    if (unnamed_) {
        // A new page takes its name directly; an existing one is replaced by a rename.
        if (!existed_ && nameUnnamedFile(fd_, target_) == 0) {
            unnamed_ = false;
        } else {
            for (int attempt = 0; attempt < 16 && temporary_.empty(); ++attempt) {
                std::string name = nameBeside();
                const int error = nameUnnamedFile(fd_, name);
                if (error == 0)
                    temporary_ = std::move(name);
                else if (error != EEXIST)
                    fail(error);
            }
            if (temporary_.empty()) fail(EEXIST);
        }
    }
    if (!sync_ && ::close(std::exchange(fd_, -1)) != 0) fail(errno);
    if (!temporary_.empty()) {
        if (::rename(temporary_.c_str(), target_.c_str()) != 0) fail(errno);
        temporary_.clear();
    }
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (lock_ >= 0) ::close(std::exchange(lock_, -1));
    unnamed_ = false;
    if (sync_) syncFolder();
    // Only a folder known clean before is known clean after.
    if (known_) {
        lastFolder = stateOf(folder_);
        if (lastFolder) lastFolder->exactMode = exactMode_;
    } else if (lastFolder && lastFolder->path == folder_) {
        lastFolder.reset();
    }
}

void FileReplacement::discard() noexcept {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
    if (lock_ >= 0) ::close(std::exchange(lock_, -1));
}

}  // namespace quendrix
