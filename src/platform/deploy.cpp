// SPDX-License-Identifier: MIT
#include "platform/deploy.h"

#include <cstdint>
#include <iterator>

#include "platform/file_ops.h"
#include "platform/number_parse.h"
#include "platform/paths.h"
#include "platform/replace_file.h"

namespace quendrix {

void deployApplet(const DeploySources& sources, Progress* progress) {
    constexpr int classFiles = static_cast<int>(std::size(ClassFileNames));
    for (int i = 0; i < classFiles; ++i) {
        if (progress != nullptr) progress->count(i + 1, classFiles, ClassFiles);
        const std::string_view name = ClassFileNames[i];
        const std::string_view installed = sources.classFiles[static_cast<std::size_t>(i)];
        const std::string source =
            installed.empty() ? joinPath(sources.programDir, name) : std::string(installed);
        CopyFileQuietly(source, joinPath(sources.workingDir, name));
    }

    // The count is a byte: validation holds it to 1..254, and a larger number that slipped
    // past it wraps instead of running off the end of the slide table.
    const auto count = static_cast<std::uint8_t>(StrToInt(sources.slideCount));
    // From a folder onto itself every image copy has the same source and destination, which
    // the copy rules leave as they are: there is nothing to do.
    if (sources.previousWorkingDir == sources.workingDir) return;
    // What a killed copy into this folder may have left is cleared once, not per image.
    removeStaleTemporaries(std::string(sources.workingDir));
    for (int k = 1; k <= count; ++k) {
        if (progress != nullptr) progress->count(k, count, Pictures);
        const std::string_view image = sources.bkImage(k);
        CopyFileQuietly(joinPath(sources.previousWorkingDir, image),
                        joinPath(sources.workingDir, image));
    }
}

}  // namespace quendrix
