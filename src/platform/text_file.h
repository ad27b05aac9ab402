// Text files written by the program (the page, the snippet): Windows-1252, no byte-order
// mark, CR LF after every line. The content takes the target's place only when complete
// (see FileReplacement), so an error never leaves a partial file or damages the previous
// one. A target that is a symbolic link is written through: the file it points to gets the
// content and the link stays. In a folder that takes no new file, a writable target is
// rewritten in place, the whole content at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

    // A line built straight in the file's buffer: append its UTF-8 text to the string that
    // beginLine() gives (and nothing else to it), look at it with line(), then endLine()
    // puts it into the file's character set and ends it. Raises EInOutError at endLine().
    std::string& beginLine() {
        lineStart_ = buffer_.size();
        return buffer_;
    }
    std::string_view line() const {
        return std::string_view(buffer_).substr(lineStart_);
    }
    void endLine();

    // Writes what is buffered, closes the file and puts it in place of the target.
    void commit();

    const std::string& target() const { return target_; }

private:
    void written();
    void flush();

    std::string target_;
    std::optional<FileReplacement> file_;
    std::string buffer_;
    std::string converted_;
    std::size_t lineStart_ = 0;
    off_t size_ = 0;
};

}  // namespace quendrix
