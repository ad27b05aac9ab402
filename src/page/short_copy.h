// SPDX-License-Identifier: MIT
// Copying the few bytes that the pieces of a page line nearly always are: fixed-size moves
// (two of them overlapping), without a call to the library.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace quendrix {

[[gnu::always_inline]] inline char* copyShort(char* out, const char* from, std::size_t n) {
    if (n >= 8 && n <= 16) {
        std::memcpy(out, from, 8);
        std::memcpy(out + n - 8, from + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(out, from, 4);
        std::memcpy(out + n - 4, from + n - 4, 4);
    } else if (n > 0 && n < 4) {
        // The first, middle and last byte are all of one to three.
        out[0] = from[0];
        out[n / 2] = from[n / 2];
        out[n - 1] = from[n - 1];
    } else if (n > 16) {
        std::memcpy(out, from, n);
    }
    return out + n;
}

[[gnu::always_inline]] inline char* copyShort(char* out, std::string_view text) {
    return copyShort(out, text.data(), text.size());
}

}  // namespace quendrix
