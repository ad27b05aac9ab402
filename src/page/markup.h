// What the user typed, written so that the page says it: the characters that the markup
// reads as its own are written as character entities. Nothing else changes; the characters
// that the page's 8-bit set lacks become numeric references later, when the line is written.
#pragma once

#include <string>
#include <string_view>

namespace quendrix {

// The most bytes that the escaping makes of `size` bytes ("&quot;" of one).
constexpr std::size_t escapedSizeLimit(std::size_t size) {
    return 6 * size;
}

// The same escapings written at `out`, which has room for escapedSizeLimit(text.size())
// bytes; they return the end of what they wrote.
char* writeAttributeValue(char* out, std::string_view text);
char* writeElementText(char* out, std::string_view text);

// Inside a double-quoted attribute value: & " < > as &amp; &quot; &lt; &gt;.
void appendAttributeValue(std::string& out, std::string_view text);

// As an element's text (the page title): & and < as &amp; and &lt;.
void appendElementText(std::string& out, std::string_view text);

}  // namespace quendrix
