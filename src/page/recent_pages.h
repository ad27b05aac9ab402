// SPDX-License-Identifier: MIT
// The pages last opened or written, most recent first, as the File menu lists them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace quendrix {

inline constexpr std::size_t RecentPageLimit = 4;

class RecentPages {
public:
    RecentPages() = default;
    // A list as it was remembered: empty entries and repeats are dropped (the first one
    // stays), and only the first RecentPageLimit are kept.
    explicit RecentPages(const std::vector<std::string>& remembered);

    // A page opened or written: it goes to the top, once. Returns whether the list changed.
    bool add(const std::string& path);
    // A page that is gone. Returns whether it was in the list.
    bool remove(const std::string& path);

    const std::vector<std::string>& pages() const { return pages_; }

private:
    std::vector<std::string> pages_;
};

// The File menu's entry for the page at `index` (from 0): "&1 " and the page's file name,
// with any "&" of the name doubled so that it shows as itself.
std::string recentPageCaption(std::size_t index, const std::string& path);
// The folder that holds the page, for the entry's tip: the path without its last part, or
// the separator for a page in the root folder.
std::string recentPageFolder(const std::string& path);

}  // namespace quendrix
