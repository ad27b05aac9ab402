#include "platform/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/charset.h"
#include "platform/errors.h"

namespace quendrix {

namespace {

constexpr std::size_t FlushThreshold = 64 * 1024;

// The buffer of the writer before, kept for the next one: a page written again and again
// then touches no new memory. The program writes its files on one thread.
thread_local std::string spareBuffer;

bool isAscii(std::string_view text) {
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

}  // namespace

TextFileWriter::TextFileWriter(std::string target) : target_(std::move(target)) {
    file_.emplace(target_, 0666, FileReplacement::Options{true, true});
    buffer_.swap(spareBuffer);
    buffer_.clear();
    buffer_.reserve(FlushThreshold + 4096);
}

TextFileWriter::~TextFileWriter() {
    buffer_.clear();
    if (buffer_.capacity() <= 4 * FlushThreshold) buffer_.swap(spareBuffer);
}

void TextFileWriter::endLine() {
    // Nearly every line is plain ASCII, which is its own Windows-1252 form.
    if (!isAscii(line())) {
        converted_.clear();
        appendWindows1252(converted_, line());
        buffer_.resize(lineStart_);
        buffer_.append(converted_);
    }
    buffer_.append("\r\n");
    written();
}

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
