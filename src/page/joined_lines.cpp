// SPDX-License-Identifier: MIT
#include "page/joined_lines.h"

#include <algorithm>

namespace quendrix {

void JoinedLines::grow(std::size_t need) {
    const std::size_t capacity = std::max({need, 2 * capacity_, std::size_t{4096}});
    auto storage = std::make_unique_for_overwrite<char[]>(capacity);
    if (size_ > 0) std::memcpy(storage.get(), storage_.get(), size_);
    storage_ = std::move(storage);
    capacity_ = capacity;
}

}  // namespace quendrix
