// SPDX-License-Identifier: MIT
// Add Pictures: many pictures, each a slide of its own, in one command.
#include <filesystem>
#include <system_error>

#include "edit/editor.h"
#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/number_parse.h"
#include "platform/paths.h"
#include "platform/single_line.h"
#include "platform/system_path.h"

namespace quendrix {

namespace {

// The count field holds the count to at most this many slides.
constexpr int MostSlides = 254;

bool isPlainFile(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(std::filesystem::path(path), ignored);
}

}  // namespace

std::string picturesLeftOutMessage(int leftOut) {
    const std::string those = leftOut == 1 ? " picture was" : " pictures were";
    return "An applet holds at most " + std::to_string(MostSlides) +
           " slides: " + std::to_string(leftOut) + those + " not added";
}

PicturesAdded Editor::addPictures(const std::vector<std::string>& pictures,
                                  const std::string& workingDir) {
    collect();
    int count = StrToInt(project_.Settings.SlideCount);
    PicturesAdded result;
    // The count field shows what was added, also when a missing file ends the command.
    const auto showCount = [&] {
        if (result.added == 0) return;
        project_.Settings.SlideCount = std::to_string(count);
        view_.setText(Field::SlideCount, project_.Settings.SlideCount);
    };
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (count >= MostSlides) {
            result.leftOut = static_cast<int>(pictures.size() - i);
            break;
        }
        const std::string& source = pictures[i];
        try {
            requireSystemPath(source);
            // Error 2 of the runtime: no file to read under that name.
            if (!isPlainFile(source)) throw EInOutError(2, "File not found");
        } catch (...) {
            showCount();
            throw;
        }
        // Named as Browse names it: a line break would break the page's line.
        const std::string name = cleanSingleLine(bareFileName(source));
        CopyFileQuietly(source, joinPath(workingDir, name));
        ++count;
        project_.SlideTable[count].BkImage = name;
        ++result.added;
    }
    showCount();
    if (result.leftOut > 0) view_.showMessage(picturesLeftOutMessage(result.leftOut));
    return result;
}

}  // namespace quendrix
