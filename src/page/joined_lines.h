// SPDX-License-Identifier: MIT
// The preview's lines as one text, joined by CR LF as the page file holds them, the way the
// preview box takes them in one piece (its text box reads CR LF as one line break). Its
// storage is kept from one filling to the next, so that a page written again and again
// gathers its snippet without touching new memory.
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace quendrix {

class JoinedLines {
public:
    void clear() noexcept {
        size_ = 0;
        lines_ = 0;
    }

    void append(std::string_view line) {
        // Every line is stored with the CR LF that would follow it; the text leaves out the
        // last.
        const std::size_t need = size_ + line.size() + 2;
        if (need > capacity_) grow(need);
        char* const out = storage_.get() + size_;
        if (!line.empty()) std::memcpy(out, line.data(), line.size());
        out[line.size()] = '\r';
        out[line.size() + 1] = '\n';
        size_ = need;
        ++lines_;
    }

    // `count` lines, each followed by CR LF, in one piece.
    void appendLines(std::string_view lines, std::size_t count) {
        if (count == 0) return;
        const std::size_t need = size_ + lines.size();
        if (need > capacity_) grow(need);
        std::memcpy(storage_.get() + size_, lines.data(), lines.size());
        size_ = need;
        lines_ += count;
    }

    std::string_view text() const noexcept {
        return lines_ == 0 ? std::string_view() : std::string_view(storage_.get(), size_ - 2);
    }
    std::size_t lineCount() const noexcept { return lines_; }

private:
    void grow(std::size_t need);

    std::unique_ptr<char[]> storage_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
    std::size_t lines_ = 0;
};

}  // namespace quendrix
