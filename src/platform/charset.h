// SPDX-License-Identifier: MIT
// The program's 8-bit character set: Windows-1252. A character it cannot hold is written
// as a decimal numeric character reference, so nothing the user typed is lost.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace quendrix {

// Whether the text is plain ASCII, which is its own Windows-1252 form.
inline bool isAscii(std::string_view text) {
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ull) return false;
    }
    for (; i < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    return true;
}

// Appends the Windows-1252 form of UTF-8 text. Bytes that are not valid UTF-8 count as
// U+FFFD each.
void appendWindows1252(std::string& out, std::string_view utf8);

std::string toWindows1252(std::string_view utf8);

// Appends a code point as UTF-8; one that is not a character's (a surrogate, past U+10FFFF)
// as U+FFFD.
void appendUtf8(std::string& out, char32_t cp);

// The UTF-8 form of Windows-1252 text: the other way of toWindows1252. The five bytes that
// the set leaves unused stand for the control characters of their own numbers, as browsers
// read them.
std::string fromWindows1252(std::string_view bytes);

// UTF-8 text as it stands, each byte that is not part of valid UTF-8 made U+FFFD.
std::string validUtf8(std::string_view bytes);

}  // namespace quendrix
