// What the user typed, written so that the page says it: the characters that the markup
// reads as its own are written as character entities. Nothing else changes; the characters
// that the page's 8-bit set lacks become numeric references later, when the line is written.
#pragma once

#include <string>
#include <string_view>

namespace quendrix {

// Inside a double-quoted attribute value: & " < > as &amp; &quot; &lt; &gt;.
void appendAttributeValue(std::string& out, std::string_view text);

// As an element's text (the page title): & and < as &amp; and &lt;.
void appendElementText(std::string& out, std::string_view text);

}  // namespace quendrix
