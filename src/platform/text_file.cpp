#include "platform/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/charset.h"
#include "platform/errors.h"

namespace quendrix {

namespace {

constexpr std::size_t FlushThreshold = 64 * 1024;

}  // namespace

TextFileWriter::TextFileWriter(std::string target) : target_(std::move(target)) {
    file_.emplace(target_, 0666, FileReplacement::Options{true, true});
    buffer_.reserve(FlushThreshold + 4096);
}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::writeLine(std::string_view utf8) {
    appendWindows1252(buffer_, utf8);
    buffer_.append("\r\n");
    written();
}

void TextFileWriter::writeAscii(std::string_view lines) {
    buffer_.append(lines);
    written();
}

void TextFileWriter::written() {
    // A target rewritten in place gets its content in one piece, at the end.
    if (buffer_.size() >= FlushThreshold && !file_->inPlace()) flush();
}

void TextFileWriter::flush() {
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t n = ::write(file_->fd(), buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            file_->discard();
            raiseIoError(error);
        }
        done += static_cast<std::size_t>(n);
    }
    size_ += static_cast<off_t>(done);
    buffer_.clear();
}

void TextFileWriter::commit() {
    flush();
    file_->commit(size_);
}

}  // namespace quendrix
