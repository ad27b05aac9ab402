// SPDX-License-Identifier: MIT
#include "page/markup.h"

#include <cstdint>
#include <cstring>

#include "page/short_copy.h"

namespace quendrix {

namespace {

std::string_view entityOf(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '"':
            return "&quot;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        default:
            return {};
    }
}

// Copies runs without a special character in one piece: nearly every value is such a run.
template <bool Quotes>
char* writeEscaped(char* out, std::string_view text) {
    std::size_t run = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool special = c == '&' || c == '<' || (Quotes && (c == '"' || c == '>'));
        if (!special) continue;
        out = copyShort(out, text.data() + run, i - run);
        const std::string_view entity = entityOf(c);
        out = copyShort(out, entity.data(), entity.size());
        run = i + 1;
    }
    return copyShort(out, text.data() + run, text.size() - run);
}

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

std::uint64_t load8(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, 8);
    return word;
}

std::uint64_t load4(const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, 4);
    return word;
}

template <bool Quotes>
void appendEscaped(std::string& out, std::string_view text) {
    const std::size_t at = out.size();
    out.resize(at + escapedSizeLimit(text.size()));
    out.resize(static_cast<std::size_t>(writeEscaped<Quotes>(out.data() + at, text) - out.data()));
}

}  // namespace

namespace markup_detail {

// In words that together hold every byte, some twice: reading past the text is never needed.
unsigned kindsOfLong(std::string_view text) {
    const char* at = text.data();
    const std::size_t n = text.size();
    std::uint64_t all = 0;
    std::uint64_t specials = 0;
    const auto look = [&](std::uint64_t word) {
        all |= word;
        specials |= attributeSpecials(word);
    };
    if (n > 16) {
        for (std::size_t i = 0; i + 8 < n; i += 8) look(load8(at + i));
        look(load8(at + n - 8));
    } else if (n >= 8) {
        look(load8(at));
        look(load8(at + n - 8));
    } else {
        look(load4(at) | load4(at + n - 4) << 32);
    }
    return (specials != 0 ? ByteSpecial : 0) | ((all & Highs) != 0 ? ByteHigh : 0);
}

}  // namespace markup_detail

char* writeAttributeValue(char* out, std::string_view text) {
    return writeEscaped<true>(out, text);
}

char* writeElementText(char* out, std::string_view text) {
    return writeEscaped<false>(out, text);
}

void appendAttributeValue(std::string& out, std::string_view text) {
    appendEscaped<true>(out, text);
}

void appendElementText(std::string& out, std::string_view text) {
    appendEscaped<false>(out, text);
}

}  // namespace quendrix
