// SPDX-License-Identifier: MIT
// Paths reach the system as C strings, which end at the first NUL character: a name that
// holds one would silently name another file ("notes.txt" + NUL + " my page" is
// "notes.txt"). Such a path is refused before any file is touched.
#pragma once

#include <string_view>

namespace quendrix {

// Whether the system would see the whole path.
inline bool isSystemPath(std::string_view path) noexcept {
    return path.find('\0') == std::string_view::npos;
}

// Raises EInOutError "Invalid filename" for a path that holds a NUL character.
void requireSystemPath(std::string_view path);

}  // namespace quendrix
