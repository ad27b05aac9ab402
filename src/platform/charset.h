// The program's 8-bit character set: Windows-1252. A character it cannot hold is written
// as a decimal numeric character reference, so nothing the user typed is lost.
#pragma once

#include <string>
#include <string_view>

namespace quendrix {

// Appends the Windows-1252 form of UTF-8 text. Bytes that are not valid UTF-8 count as
// U+FFFD each.
void appendWindows1252(std::string& out, std::string_view utf8);

std::string toWindows1252(std::string_view utf8);

}  // namespace quendrix
