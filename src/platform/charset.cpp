// SPDX-License-Identifier: MIT
#include "platform/charset.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace quendrix {

namespace {

// Code points of bytes 0x80 to 0x9F; zero where Windows-1252 has no character.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Gives the byte for a code point, or -1 when the set has none. U+20AC is found at index 0 and
// gives 0x80. The zeros in the table never match, because code point 0 has already returned by the
// first test.
int windows1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < HighControls.size(); ++i)
        if (HighControls[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes one code point at text[i], advancing i; invalid sequences give U+FFFD.
char32_t decodeUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    // The smallest code point that needs this many bytes; a smaller result means an overlong form,
    // such as C0 80 for 0.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // The sequence would run past the end of the text, so the bytes below must not be read.
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is skipped, since the byte that broke the sequence may begin a
            // good character: E2 41 gives U+FFFD and then "A".
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(length);
    return cp;
}

}  // namespace

void appendWindows1252(std::string& out, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        // Runs of ASCII, nearly all of a page, go over in one piece.
        std::size_t end = i;
        for (std::uint64_t word; end + 8 <= utf8.size(); end += 8) {
            std::memcpy(&word, utf8.data() + end, 8);
            // The mask tests the top bit of all eight bytes at once, whatever the byte order. The
            // loop after this one finds the exact byte and also covers a tail shorter than eight.
            if (word & 0x8080808080808080ull) break;
        }
        while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
        out.append(utf8.data() + i, end - i);
        i = end;
        if (i == utf8.size()) break;

        const char32_t cp = decodeUtf8(utf8, i);
        const int mapped = windows1252Byte(cp);
        if (mapped >= 0) {
            out.push_back(static_cast<char>(mapped));
        } else {
            // A character without a byte becomes a decimal reference: U+03A9 is written as
            // "&#937;", and an invalid byte, decoded as U+FFFD, as "&#65533;".
            out.append("&#");
            out.append(std::to_string(static_cast<std::uint32_t>(cp)));
            out.push_back(';');
        }
    }
}

void appendUtf8(std::string& out, char32_t cp) {
    // Surrogates and values above U+10FFFF have no valid UTF-8 form.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    const auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | cp >> 6);
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC goes through here: 0x20AC >> 12 is 2, giving E2; the middle six bits are 2,
        // giving 82; the last six are 0x2C, giving AC.
        byte(0xE0 | cp >> 12);
        byte(0x80 | (cp >> 6 & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | cp >> 18);
        byte(0x80 | (cp >> 12 & 0x3F));
        byte(0x80 | (cp >> 6 & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

std::string fromWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            out.push_back(c);
        } else if (b < 0xA0) {
            const char32_t cp = HighControls[b - 0x80];
            // A byte without a character keeps its own number, so 0x81 becomes U+0081 and no byte
            // is dropped.
            appendUtf8(out, cp != 0 ? cp : b);
        } else {
            appendUtf8(out, b);
        }
    }
    return out;
}

std::string validUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            out.push_back(bytes[i++]);
            continue;
        }
        const std::size_t start = i;
        // A U+FFFD that really stands in the text takes three bytes, while a failed decode
        // advances by one; the distance from start tells the two apart.
        const char32_t cp = decodeUtf8(bytes, i);
        // A sequence that decoded is copied as it stands; a bad one became U+FFFD.
        if (cp == 0xFFFD && i == start + 1)
            appendUtf8(out, cp);
        else
            out.append(bytes.substr(start, i - start));
    }
    return out;
}

std::string toWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    appendWindows1252(out, utf8);
    return out;
}

}  // namespace quendrix
