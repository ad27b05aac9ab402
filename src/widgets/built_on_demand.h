// SPDX-License-Identifier: MIT
// The controls of a window that starts hidden are built when the window is first shown or
// a control of it is first reached, not before the main window shows. What the program
// writes into them before that (a creation handler's work) waits and is applied, in its
// order, right after they are built, so that nobody can tell when they were.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace quendrix {

class BuiltOnDemand {
public:
    bool built() const { return built_; }

    // Runs layout the first time only, then the writes that waited for it.
    void build(const std::function<void()>& layout) {
        if (built_) return;
        // Set first: the layout and the writes reach the controls through the accessor.
        built_ = true;
        layout();
        for (auto& write : std::exchange(waiting_, {})) write();
    }

    // Runs write at once when the controls are there, else right after they are built.
    void write(std::function<void()> write) {
        if (built_)
            write();
        else
            waiting_.push_back(std::move(write));
    }

private:
    bool built_ = false;
    std::vector<std::function<void()>> waiting_;
};

}  // namespace quendrix
