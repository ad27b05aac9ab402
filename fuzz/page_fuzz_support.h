// SPDX-License-Identifier: MIT
// What the fuzz targets that write files share: reading a file whole, a preview that keeps
// its lines, and one scratch folder for the whole run, removed however the run ends (a time limit
// kills it).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "page/page_writer.h"

namespace quendrix::fuzzing {

// The bytes of a file; empty when it cannot be read (the callers compare them with what they
// wrote, so a file gone or unreadable is found there).
inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class KeptLines : public PreviewLines {
public:
    void clear() override { lines.clear(); }
    void append(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Makes everything below `folder` removable again, then removes it.
inline void removeTree(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    for (auto it = fs::recursive_directory_iterator(folder, ignored);
         it != fs::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            ::chmod(it->path().c_str(), 0700);
    fs::remove_all(folder, ignored);
}

// A process of its own that waits for this one to end, however it ends (libFuzzer's own
// time limit leaves with _Exit, the runner's with SIGKILL: neither runs an exit handler),
// and then removes the folder.
inline void removeWhenThisProcessEnds(const std::string& folder) {
    int ends[2];
    if (::pipe(ends) != 0) std::abort();
    const pid_t watcher = ::fork();
    if (watcher < 0) std::abort();
    if (watcher == 0) {
        ::close(ends[1]);
        // Out of the runner's way: the watcher holds none of its output.
        for (int fd = 0; fd <= 2; ++fd) ::close(fd);
        char byte = 0;
        while (::read(ends[0], &byte, 1) > 0) {
        }
        removeTree(folder);
        ::_exit(0);
    }
    // The write end stays open in this process alone, until it ends.
    ::close(ends[0]);
    ::fcntl(ends[1], F_SETFD, FD_CLOEXEC);
}

// Never destroyed, so that the exit handler that removes the folder can still name it.
inline const std::string& workFolder() {
    namespace fs = std::filesystem;
    static const std::string* const folder = [] {
        std::string pattern = (fs::temp_directory_path() / "quendrix-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* made = new std::string(pattern);
        removeWhenThisProcessEnds(*made);
        return made;
    }();
    static const bool removedAtExit = std::atexit([] { removeTree(*folder); }) == 0;
    (void)removedAtExit;
    return *folder;
}

}  // namespace quendrix::fuzzing
