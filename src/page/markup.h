// SPDX-License-Identifier: MIT
// What the user typed, written so that the page says it: the characters that the markup
// reads as its own are written as character entities. Nothing else changes; the characters
// that the page's 8-bit set lacks become numeric references later, when the line is written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "page/short_copy.h"

namespace quendrix {

// The most bytes that the escaping makes of `size` bytes ("&quot;" of one).
constexpr std::size_t escapedSizeLimit(std::size_t size) {
    return 6 * size;
}

// The same escapings written at `out`, which has room for escapedSizeLimit(text.size())
// bytes; they return the end of what they wrote.
char* writeAttributeValue(char* out, std::string_view text);
char* writeElementText(char* out, std::string_view text);

namespace markup_detail {

// What a byte is to a value: ByteSpecial for a character that an attribute value escapes,
// ByteHigh for a byte outside ASCII.
inline constexpr unsigned ByteSpecial = 1;
inline constexpr unsigned ByteHigh = 2;

inline constexpr std::array<std::uint8_t, 256> ByteKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (const char c : {'&', '"', '<', '>'}) kinds[static_cast<unsigned char>(c)] = ByteSpecial;
    for (std::size_t b = 0x80; b < 256; ++b) kinds[b] = ByteHigh;
    return kinds;
}();

// Those kinds of the bytes of a text of four or more, read a word at a time.
unsigned kindsOfLong(std::string_view text);

// The kinds of the bytes of a text, or-ed together. Nearly every value is a few bytes long:
// its first, middle and last byte are all of it, looked up here.
[[gnu::always_inline]] inline unsigned kindsOf(std::string_view text) {
    const std::size_t n = text.size();
    if (n >= 4) return kindsOfLong(text);
    if (n == 0) return 0;
    const auto kind = [&](std::size_t i) { return ByteKinds[static_cast<unsigned char>(text[i])]; };
    return kind(0) | kind(n / 2) | kind(n - 1);
}

}  // namespace markup_detail

// writeAttributeValue for a line's value, telling at the same time whether the text is plain
// ASCII: one look at its bytes answers both, and nearly every value needs no entity.
[[gnu::always_inline]] inline char* writeAttributeValue(char* out, std::string_view text,
                                                        bool& ascii) {
    const unsigned kinds = markup_detail::kindsOf(text);
    ascii = (kinds & markup_detail::ByteHigh) == 0;
    if ((kinds & markup_detail::ByteSpecial) != 0) return writeAttributeValue(out, text);
    return copyShort(out, text);
}

// Inside a double-quoted attribute value: & " < > as &amp; &quot; &lt; &gt;.
void appendAttributeValue(std::string& out, std::string_view text);

// As an element's text (the page title): & and < as &amp; and &lt;.
void appendElementText(std::string& out, std::string_view text);

}  // namespace quendrix
