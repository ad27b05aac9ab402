#include "platform/file_ops.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "platform/errors.h"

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

bool sameContent(int a, int b, off_t size) {
    constexpr std::size_t Chunk = 256 * 1024;
    std::vector<char> left(Chunk), right(Chunk);
    for (off_t at = 0; at < size;) {
        const auto n = static_cast<std::size_t>(std::min<off_t>(size - at, Chunk));
        if (!readFully(a, left.data(), n) || !readFully(b, right.data(), n)) return false;
        if (!std::equal(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(n),
                        right.begin()))
            return false;
        at += static_cast<off_t>(n);
    }
    return true;
}

bool copyData(int from, int to, off_t size) {
    off_t remaining = size;
    while (remaining > 0) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr,
                                            static_cast<std::size_t>(remaining), 0);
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

std::string folderOf(const std::string& path) {
    const auto at = path.rfind('/');
    return at == std::string::npos ? std::string(".") : path.substr(0, at);
}

}  // namespace

bool CopyFileQuietly(const std::string& source, const std::string& destination) noexcept {
    try {
        Fd from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
        if (from.get() < 0) return false;
        struct stat src {};
        if (::fstat(from.get(), &src) != 0 || !S_ISREG(src.st_mode)) return false;

        struct stat dst {};
        if (::stat(destination.c_str(), &dst) == 0) {
            if (dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) return true;
            if (!S_ISREG(dst.st_mode)) return false;
            if (dst.st_size == src.st_size) {
                Fd existing(::open(destination.c_str(), O_RDONLY | O_CLOEXEC));
                if (existing.get() >= 0 && sameContent(from.get(), existing.get(), src.st_size))
                    return true;
                if (::lseek(from.get(), 0, SEEK_SET) < 0) return false;
            }
            if (::access(destination.c_str(), W_OK) != 0) return false;
        } else if (errno != ENOENT) {
            return false;
        }

        std::random_device entropy;
        std::string temporary;
        int fd = -1;
        for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, ".%08x", entropy());
            // Not derived from the destination's name, which may be as long as names go.
            temporary = folderOf(destination) + "/.~quendrix" + suffix + ".tmp";
            fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                        src.st_mode & 0777);
            if (fd < 0 && errno != EEXIST) return false;
        }
        if (fd < 0) return false;
        Fd to(fd);
        const bool copied = copyData(from.get(), to.get(), src.st_size);
        const bool closed = ::close(to.release()) == 0;
        if (!copied || !closed || ::rename(temporary.c_str(), destination.c_str()) != 0) {
            ::unlink(temporary.c_str());
            return false;
        }
        return true;
    } catch (...) {
        return false;
    }
}

void CreateDirectory(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) != 0) raiseIoError(errno);
}

}  // namespace quendrix
