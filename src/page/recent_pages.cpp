// SPDX-License-Identifier: MIT
#include "page/recent_pages.h"

#include <algorithm>

#include "platform/paths.h"

namespace quendrix {

RecentPages::RecentPages(const std::vector<std::string>& remembered) {
    for (const std::string& path : remembered) {
        if (pages_.size() == RecentPageLimit) break;
        if (path.empty() || std::find(pages_.begin(), pages_.end(), path) != pages_.end()) continue;
        pages_.push_back(path);
    }
}

bool RecentPages::add(const std::string& path) {
    if (path.empty()) return false;
    if (!pages_.empty() && pages_.front() == path) return false;
    // Paths are compared as the bytes they are: the program builds every page's path the
    // same way, from the working folder and the title, or takes the file dialog's.
    pages_.erase(std::remove(pages_.begin(), pages_.end(), path), pages_.end());
    pages_.insert(pages_.begin(), path);
    if (pages_.size() > RecentPageLimit) pages_.resize(RecentPageLimit);
    return true;
}

bool RecentPages::remove(const std::string& path) {
    const auto before = pages_.size();
    pages_.erase(std::remove(pages_.begin(), pages_.end(), path), pages_.end());
    return pages_.size() != before;
}

std::string recentPageCaption(std::size_t index, const std::string& path) {
    std::string caption = "&" + std::to_string(index + 1) + " ";
    for (const char c : bareFileName(path)) {
        if (c == '&') caption.push_back('&');
        caption.push_back(c);
    }
    return caption;
}

std::string recentPageFolder(const std::string& path) {
    const auto at = path.rfind(PathSeparator);
    if (at == std::string::npos) return {};
    if (at == 0) return std::string(1, PathSeparator);
    return path.substr(0, at);
}

}  // namespace quendrix
