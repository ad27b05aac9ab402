// SPDX-License-Identifier: MIT
#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/replace_file.h"
#include "platform/resolve_path.h"
#include "platform/system_path.h"

namespace quendrix {

namespace {

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

bool readFully(int fd, char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool writeFully(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Compared a piece at a time through buffers on the stack: a fresh process has touched no
// heap for large buffers yet, and the pages of those would cost more than the reads (the
// row "Same folder chosen again, 254 slides, in a fresh process" of BENCHMARKS.md).
bool sameContent(int a, int b, off_t size) {
    constexpr std::size_t Chunk = 8 * 1024;
    char left[Chunk];
    char right[Chunk];
    for (off_t at = 0; at < size;) {
        const auto n = static_cast<std::size_t>(std::min<off_t>(size - at, Chunk));
        if (!readFully(a, left, n) || !readFully(b, right, n)) return false;
        if (!std::equal(left, left + n, right)) return false;
        at += static_cast<off_t>(n);
    }
    return true;
}

bool copyData(int from, int to, off_t size) {
    off_t remaining = size;
    while (remaining > 0) {
        const ssize_t n =
            ::copy_file_range(from, nullptr, to, nullptr, static_cast<std::size_t>(remaining), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        remaining -= n;
    }
    if (remaining == 0) return true;
    // Some file systems refuse copy_file_range; finish with plain reads and writes.
    if (::lseek(from, size - remaining, SEEK_SET) < 0) return false;
    std::vector<char> buffer(1024 * 1024);
    while (remaining > 0) {
        const ssize_t n = ::read(from, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        if (!writeFully(to, buffer.data(), static_cast<std::size_t>(n))) return false;
        remaining -= n;
    }
    return true;
}

// Every file the program reads is opened so that the open itself can never wait (a named
// pipe without a writer, a device) and can never make a terminal the program's own, and it is
// read only when it is a plain file. Its links are followed as resolvePath follows them:
// what a link planted in a shared folder names is not copied out. Raises EInOutError for
// such a link.
int openPlainFileForReading(const std::string& path, struct stat& st) {
    // No name names no file, as the system's own open says; resolvePath would take the
    // current folder for it.
    if (path.empty() || !isSystemPath(path)) {
        errno = path.empty() ? ENOENT : EINVAL;
        return -1;
    }
    int error = 0;
    const std::string file = resolvePath(path, st, error);
    if (error != 0 || !S_ISREG(st.st_mode)) {
        errno = error != 0 ? error : S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int why = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

// The copy of both entry points: 0 when the destination holds the source's bytes, else the
// system's error number for why not (EINVAL for what the system cannot take as a path or
// for what is no plain file, EISDIR for a folder). Raises EInOutError for a link that the
// rule for shared folders refuses.
int copyFile(const std::string& source, const std::string& destination) {
    if (!isSystemPath(destination)) return EINVAL;
    struct stat src {};
    errno = 0;
    Fd from(openPlainFileForReading(source, src));
    if (from.get() < 0) return errno != 0 ? errno : EINVAL;

    // The destination's links are followed once, by the rule for shared folders.
    struct stat dst {};
    int missing = 0;
    const std::string target = resolvePath(destination, dst, missing);
    if (missing == 0) {
        if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) return 0;
        if (!S_ISREG(dst.st_mode)) return S_ISDIR(dst.st_mode) ? EISDIR : EINVAL;
        if (dst.st_size == src.st_size) {
            struct stat existingStat {};
            Fd existing(openPlainFileForReading(target, existingStat));
            if (existing.get() >= 0 && sameContent(from.get(), existing.get(), src.st_size))
                return 0;
            if (::lseek(from.get(), 0, SEEK_SET) < 0) return errno;
        }
    } else if (missing != ENOENT) {
        return missing;
    }

    FileReplacement::Options options;
    options.resolved = true;
    FileReplacement to(target, src.st_mode & 0777, options);
    errno = 0;
    if (!copyData(from.get(), to.fd(), src.st_size)) return errno != 0 ? errno : EIO;
    to.commit(src.st_size);
    return 0;
}

}  // namespace

bool CopyFileQuietly(const std::string& source, const std::string& destination) noexcept {
    try {
        return copyFile(source, destination) == 0;
    } catch (...) {
        return false;
    }
}

void CopyFileReporting(const std::string& source, const std::string& destination) {
    if (const int error = copyFile(source, destination); error != 0) raiseIoError(error);
}

void CreateDirectory(const std::string& path) {
    requireSystemPath(path);
    if (::mkdir(path.c_str(), 0777) != 0) raiseIoError(errno);
}

}  // namespace quendrix
