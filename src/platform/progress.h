// SPDX-License-Identifier: MIT
// How far long work has come, for the window that waits for it: the work tells it on its own
// thread, the window reads it on the window thread, and each report replaces the one before.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace quendrix {

// The name of the things a count counts, for one of them and for any other number.
struct CountedThings {
    std::string_view one;
    std::string_view many;
};

inline constexpr CountedThings Pictures{"picture", "pictures"};
inline constexpr CountedThings ClassFiles{"class file", "class files"};

class Progress {
public:
    // Thing `current` of `total` is under way: "12 of 254 pictures".
    void count(int current, int total, const CountedThings& things);
    // What is under way, when it is not counted: "Writing the page".
    void say(std::string_view what);

    // The last report as the window shows it; empty before the first.
    std::string text() const;

    // The last report with its count, read at once; current and total are 0 when it is not
    // counted.
    struct Report {
        std::string text;
        int current = 0;
        int total = 0;
    };
    Report report() const;

private:
    std::string textLocked() const;

    mutable std::mutex mutex_;
    std::string said_;
    // The names are constants, held by view: a count, reported once per picture, allocates
    // nothing.
    CountedThings things_{};
    int current_ = 0;
    int total_ = 0;
    bool counted_ = false;
};

}  // namespace quendrix
