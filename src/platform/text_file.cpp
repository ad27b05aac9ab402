// SPDX-License-Identifier: MIT
#include "platform/text_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/charset.h"
#include "platform/errors.h"

namespace quendrix {

namespace {

// The buffer of the writer before, kept for the next one: a page written again and again
// then touches no new memory. The program writes its files on one thread.
thread_local std::string spareBuffer;

}  // namespace

TextFileWriter::TextFileWriter(std::string target) : target_(std::move(target)) {
    file_.emplace(target_, 0666, FileReplacement::Options{true, true, true});
    storage_.swap(spareBuffer);
    if (storage_.size() < FlushThreshold + 4096) storage_.resize(FlushThreshold + 4096);
}

TextFileWriter::~TextFileWriter() {
    if (storage_.size() <= 4 * FlushThreshold) storage_.swap(spareBuffer);
}

void TextFileWriter::grow(std::size_t n) {
    storage_.resize(std::max(2 * storage_.size(), used_ + n));
}

void TextFileWriter::append(std::string_view bytes) {
    room(bytes.size());
    std::memcpy(storage_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

void TextFileWriter::writeLine(std::string_view utf8) {
    char* begin = beginLine(utf8.size());
    std::memcpy(begin, utf8.data(), utf8.size());
    endLine(begin + utf8.size());
}

void TextFileWriter::writeAscii(std::string_view lines) {
    append(lines);
    written();
}

void TextFileWriter::endConvertedLine(const char* end) {
    converted_.clear();
    appendWindows1252(converted_, line(end));
    append(converted_);
    append("\r\n");
    written();
}

void TextFileWriter::flush() {
    if (beforeWriteOut_) beforeWriteOut_(beforeWriteOutContext_);
    // In place the whole content is written at once: its room is taken first.
    file_->reserve(size_ + static_cast<off_t>(used_));
    std::size_t done = 0;
    while (done < used_) {
        const ssize_t n = ::write(file_->fd(), storage_.data() + done, used_ - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            file_->discard();
            raiseIoError(error);
        }
        done += static_cast<std::size_t>(n);
    }
    size_ += static_cast<off_t>(done);
    used_ = 0;
}

void TextFileWriter::commit() {
    flush();
    file_->commit(size_);
}

}  // namespace quendrix
