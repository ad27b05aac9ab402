// SPDX-License-Identifier: MIT
// Text files written by the program (the page, the snippet): Windows-1252, no byte-order
// mark, CR LF after every line. The content takes the target's place only when complete
// and on the disk (see FileReplacement), so an error, a kill or a power cut never leaves a
// partial file or damages the previous one. A target that is a symbolic link is written
// through (the file it points to gets the content and the link stays), but not another
// user's link in a shared folder, and a target that is no plain file is refused. In a
// folder that takes no new file, a writable target is rewritten in place, the whole
// content at once, its room reserved first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/charset.h"
#include "platform/replace_file.h"

namespace quendrix {

class TextFileWriter {
public:
    // Creates the file for writing; raises EInOutError when it cannot be created, also
    // when an existing target may not be replaced.
    explicit TextFileWriter(std::string target);
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    // One line of UTF-8 text; raises EInOutError when the write fails.
    void writeLine(std::string_view utf8);

    // Lines of plain ASCII (CR LF included), taken as they stand.
    void writeAscii(std::string_view lines);

    // A line built straight in the file's buffer: beginLine(n) gives room for n bytes of
    // UTF-8 text, the caller writes the line there, line(end) shows it, and endLine(end) puts
    // it into the file's character set and ends it. Raises EInOutError at endLine().
    char* beginLine(std::size_t maxBytes) {
        room(maxBytes + 2);
        return storage_.data() + used_;
    }
    std::string_view line(const char* end) const {
        const char* begin = storage_.data() + used_;
        return {begin, static_cast<std::size_t>(end - begin)};
    }
    void endLine(const char* end) { endLine(end, isAscii(line(end))); }
    // The same for a line that the caller knows to be plain ASCII or not, from what it was
    // made of: reading back bytes just written costs more than writing them.
    void endLine(const char* end, bool ascii) {
        // Nearly every line is plain ASCII, its own Windows-1252 form, and ends in the room
        // that beginLine() made for its CR LF. What is used is worked out before the bytes
        // are stored: a store through a char pointer could change any member.
        if (!ascii) return endConvertedLine(end);
        char* const bytes = storage_.data();
        const auto used = static_cast<std::size_t>(end - bytes) + 2;
        used_ = used;
        bytes[used - 2] = '\r';
        bytes[used - 1] = '\n';
        if (used >= FlushThreshold && !file_->inPlace()) flush();
    }

    // Where the next byte goes in the buffer, and the bytes buffered from such a place on.
    // The buffer empties when it is written out: a place holds until the next write-out.
    std::size_t mark() const { return used_; }
    std::string_view since(std::size_t mark) const {
        return {storage_.data() + mark, used_ - mark};
    }
    // `call(context)` runs just before the buffer is written out, while it still holds all.
    void beforeWriteOut(void (*call)(void*), void* context) {
        beforeWriteOut_ = call;
        beforeWriteOutContext_ = context;
    }

    // Writes what is buffered, closes the file and puts it in place of the target.
    void commit();

    const std::string& target() const { return target_; }

private:
    // Makes room for n more bytes after what is used.
    void room(std::size_t n) {
        if (storage_.size() - used_ < n) grow(n);
    }
    void grow(std::size_t n);
    void endConvertedLine(const char* end);
    void append(std::string_view bytes);
    void written() {
        // A target rewritten in place gets its content in one piece, at the end.
        if (used_ >= FlushThreshold && !file_->inPlace()) flush();
    }
    void flush();

    static constexpr std::size_t FlushThreshold = 64 * 1024;

    std::string target_;
    std::optional<FileReplacement> file_;
    // The file's bytes not yet written: the first used_ of storage_, which only grows.
    std::string storage_;
    std::size_t used_ = 0;
    std::string converted_;
    off_t size_ = 0;
    void (*beforeWriteOut_)(void*) = nullptr;
    void* beforeWriteOutContext_ = nullptr;
};

}  // namespace quendrix
