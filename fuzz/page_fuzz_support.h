// What the fuzz targets that run the page writer share: a preview that keeps its lines, and
// one scratch folder for the whole run.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "page/page_writer.h"

namespace quendrix::fuzzing {

class KeptLines : public PreviewLines {
public:
    void clear() override { lines.clear(); }
    void append(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

// Never destroyed, so that the exit handler that removes the folder can still name it.
inline const std::string& workFolder() {
    namespace fs = std::filesystem;
    static const std::string* const folder = [] {
        std::string pattern = (fs::temp_directory_path() / "quendrix-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return new std::string(pattern);
    }();
    static const bool removedAtExit = std::atexit([] {
                                          std::error_code ignored;
                                          fs::remove_all(*folder, ignored);
                                      }) == 0;
    (void)removedAtExit;
    return *folder;
}

}  // namespace quendrix::fuzzing
