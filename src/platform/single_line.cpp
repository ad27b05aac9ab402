// SPDX-License-Identifier: MIT
#include "platform/single_line.h"

namespace quendrix {

namespace {

// U+2028 and U+2029 in UTF-8: E2 80 A8 and E2 80 A9.
bool isSeparatorAt(std::string_view text, std::size_t i) {
    return i + 2 < text.size() && text[i] == '\xE2' && text[i + 1] == '\x80' &&
           (text[i + 2] == '\xA8' || text[i + 2] == '\xA9');
}

}  // namespace

bool hasLineBreakOrNul(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\0' || c == '\r' || c == '\n' || isSeparatorAt(utf8, i)) return true;
    }
    return false;
}

std::string cleanSingleLine(std::string_view utf8) {
    // NUL goes first: taken out afterwards, it could join the bytes around it into a break.
    std::string withoutNul;
    withoutNul.reserve(utf8.size());
    for (const char c : utf8)
        if (c != '\0') withoutNul.push_back(c);

    const std::string_view text = withoutNul;
    std::string cleaned;
    cleaned.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            cleaned.push_back(' ');
        } else if (c == '\n') {
            cleaned.push_back(' ');
        } else if (isSeparatorAt(text, i)) {
            i += 2;
            cleaned.push_back(' ');
        } else {
            cleaned.push_back(c);
        }
    }
    return cleaned;
}

}  // namespace quendrix
