// SPDX-License-Identifier: MIT
#include "platform/progress.h"

namespace quendrix {

// Keeps only the latest report, under one mutex, so a reader never gets the current of one report
// with the total of another. counted_ tells whether the numbers or said_ hold it, and a count
// becomes text only when read.
void Progress::count(int current, int total, const CountedThings& things) {
    const std::lock_guard lock(mutex_);
    things_ = things;
    current_ = current;
    total_ = total;
    counted_ = true;
}

void Progress::say(std::string_view what) {
    const std::lock_guard lock(mutex_);
    said_.assign(what);
    counted_ = false;
}

std::string Progress::text() const {
    const std::lock_guard lock(mutex_);
    return textLocked();
}

Progress::Report Progress::report() const {
    const std::lock_guard lock(mutex_);
    if (!counted_) return {said_, 0, 0};
    return {textLocked(), current_, total_};
}

// The caller must hold mutex_: it is not recursive, so locking it again here would break text and
// report.
std::string Progress::textLocked() const {
    if (!counted_) return said_;
    std::string text = std::to_string(current_);
    text.append(" of ").append(std::to_string(total_)).append(" ");
    text.append(total_ == 1 ? things_.one : things_.many);
    return text;
}

}  // namespace quendrix
