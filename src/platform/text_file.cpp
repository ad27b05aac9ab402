#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "platform/charset.h"
#include "platform/errors.h"

namespace quendrix {

namespace {

constexpr std::size_t FlushThreshold = 64 * 1024;

mode_t newFileMode(const std::string& target) {
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string folderOf(const std::string& path) {
    const auto at = path.rfind('/');
    if (at == std::string::npos) return ".";
    return path.substr(0, at);
}

}  // namespace

TextFileWriter::TextFileWriter(std::string target) : target_(std::move(target)) {
    struct stat st {};
    if (::stat(target_.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) raiseIoError(EISDIR);
        if (::access(target_.c_str(), W_OK) != 0) raiseIoError(errno);
    } else if (errno != ENOENT) {
        // A name the folder cannot hold must fail here, not when the file is moved in.
        raiseIoError(errno);
    }
    const mode_t mode = newFileMode(target_);
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x", entropy());
        // Not derived from the target's name: a name as long as the folder allows would
        // leave no room for a prefix and suffix.
        temporary_ = folderOf(target_) + "/.~quendrix" + suffix + ".tmp";
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) break;
        if (errno != EEXIST) raiseIoError(errno);
    }
    if (fd_ < 0) raiseIoError(EEXIST);
    buffer_.reserve(FlushThreshold + 4096);
}

TextFileWriter::~TextFileWriter() { discard(); }

void TextFileWriter::writeLine(std::string_view utf8) {
    appendWindows1252(buffer_, utf8);
    buffer_.append("\r\n");
    if (buffer_.size() >= FlushThreshold) flush();
}

void TextFileWriter::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            discard();
            raiseIoError(error);
        }
        done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
}

void TextFileWriter::commit() {
    flush();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int error = errno;
        discard();
        raiseIoError(error);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        discard();
        raiseIoError(error);
    }
    temporary_.clear();
}

void TextFileWriter::discard() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

}  // namespace quendrix
