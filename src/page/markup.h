// What the user typed, written so that the page says it: the characters that the markup
// reads as its own are written as character entities. Nothing else changes; the characters
// that the page's 8-bit set lacks become numeric references later, when the line is written.
#pragma once

#include <cstdint>
#include <cstring>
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

// Eight bytes at a time: a flag in every byte of a word that is zero.
constexpr std::uint64_t Ones = 0x0101010101010101ull;
constexpr std::uint64_t Highs = 0x8080808080808080ull;

constexpr std::uint64_t zeroBytes(std::uint64_t word) {
    return (word - Ones) & ~word & Highs;
}

// A flag in every byte that an attribute value escapes: " and & differ in one bit only, as
// do < and >.
constexpr std::uint64_t attributeSpecials(std::uint64_t word) {
    return zeroBytes((word | 0x04 * Ones) ^ 0x26 * Ones) |
           zeroBytes((word | 0x02 * Ones) ^ 0x3E * Ones);
}

inline std::uint64_t load8(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

inline std::uint64_t load4(const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    return word;
}

struct Kinds {
    bool special;
    bool ascii;
};

// What the bytes of the text are, read in words that together hold every byte (some twice,
// the rest of a short text's word zero): reading past the text is never needed.
inline Kinds kindsOf(std::string_view text) {
    const char* at = text.data();
    const std::size_t n = text.size();
    std::uint64_t all = 0;
    std::uint64_t specials = 0;
    const auto look = [&](std::uint64_t word) {
        all |= word;
        specials |= attributeSpecials(word);
    };
    if (n >= 8) {
        for (std::size_t i = 0; i + 8 < n; i += 8) look(load8(at + i));
        look(load8(at + n - 8));
    } else if (n >= 4) {
        look(load4(at) | load4(at + n - 4) << 32);
    } else if (n > 0) {
        const auto byte = [at](std::size_t i) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(at[i]));
        };
        look(byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16);
    }
    return {specials != 0, (all & Highs) == 0};
}

}  // namespace markup_detail

// writeAttributeValue for a line's value, telling at the same time whether the text is plain
// ASCII: one look at its bytes answers both, and nearly every value needs no entity.
inline char* writeAttributeValue(char* out, std::string_view text, bool& ascii) {
    const markup_detail::Kinds kinds = markup_detail::kindsOf(text);
    ascii = kinds.ascii;
    if (kinds.special) return writeAttributeValue(out, text);
    return copyShort(out, text);
}

// Inside a double-quoted attribute value: & " < > as &amp; &quot; &lt; &gt;.
void appendAttributeValue(std::string& out, std::string_view text);

// As an element's text (the page title): & and < as &amp; and &lt;.
void appendElementText(std::string& out, std::string_view text);

}  // namespace quendrix
