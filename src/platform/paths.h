// SPDX-License-Identifier: MIT
// File paths are a folder, the separator and a name, joined without any other normalisation.
#pragma once

#include <string>
#include <string_view>

namespace quendrix {

inline constexpr char PathSeparator = '/';

inline std::string joinPath(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    path.push_back(PathSeparator);
    path.append(name);
    return path;
}

// The characters after the last separator of the platform (the whole text without one).
inline std::string bareFileName(std::string_view path) {
    const auto at = path.rfind(PathSeparator);
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

}  // namespace quendrix
