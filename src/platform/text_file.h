// Text files written by the program (the page, the snippet): Windows-1252, no byte-order
// mark, CR LF after every line. The file is written beside its target and moved over it
// only when complete, so an error never leaves a partial file or damages the previous one.
#pragma once

#include <string>
#include <string_view>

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

    // Writes what is buffered, closes the file and moves it over the target.
    void commit();

    const std::string& target() const { return target_; }

private:
    void flush();
    void discard() noexcept;

    std::string target_;
    std::string temporary_;
    std::string buffer_;
    int fd_ = -1;
};

}  // namespace quendrix
