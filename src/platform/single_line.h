// SPDX-License-Identifier: MIT
// The text of a one-line field: a line break pasted or set into it would reach the page and
// the snippet as a broken line, so each break becomes one blank and NUL is dropped.
#pragma once

#include <string>
#include <string_view>

namespace quendrix {

// True when the text holds a line break (CR, LF, U+2028, U+2029) or a NUL byte.
bool hasLineBreakOrNul(std::string_view utf8);

// The text with every NUL byte dropped and then every line break replaced by one blank:
// CR LF is one break, and so are a lone CR, a lone LF, U+2028 and U+2029. Every other byte
// is kept as it stands, also where the text is not valid UTF-8.
std::string cleanSingleLine(std::string_view utf8);

}  // namespace quendrix
