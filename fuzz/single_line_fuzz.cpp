// SPDX-License-Identifier: MIT
// The cleaning of a one-line field: no break and no NUL come out, a second cleaning changes
// nothing, and every byte that is not part of a break or a NUL comes out in its order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/single_line.h"

namespace {

// The input with NUL removed and each break reduced to one marker blank, by a second,
// independent reading: breaks found by searching, not by one pass with look-ahead.
std::string reference(std::string_view input) {
    std::string text;
    for (const char c : input)
        if (c != '\0') text.push_back(c);
    for (const std::string_view brk : {"\r\n", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
        // Both separators and CR LF are found before the lone characters; none of them
        // overlaps another, so the order among them does not matter.
        std::string::size_type at = 0;
        while ((at = text.find(brk, at)) != std::string::npos) {
            text.replace(at, brk.size(), " ");
            ++at;
        }
    }
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string cleaned = quendrix::cleanSingleLine(input);
    if (quendrix::hasLineBreakOrNul(cleaned)) std::abort();
    if (cleaned.find('\0') != std::string::npos || cleaned.find('\r') != std::string::npos ||
        cleaned.find('\n') != std::string::npos ||
        cleaned.find("\xE2\x80\xA8") != std::string::npos ||
        cleaned.find("\xE2\x80\xA9") != std::string::npos)
        std::abort();
    if (quendrix::cleanSingleLine(cleaned) != cleaned) std::abort();
    if (cleaned != reference(input)) std::abort();
    if (quendrix::hasLineBreakOrNul(input) != (cleaned != input)) std::abort();
    return 0;
}
