// SPDX-License-Identifier: MIT
// Add Pictures: many pictures, each a slide of its own, in one command.
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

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
                                  const std::string& workingDir, const CopyRunner& runCopies) {
    collect();
    int count = StrToInt(project_.Settings.SlideCount);
    PicturesAdded result;
    // What the copies leave for the project and the view: the names taken, in order, and
    // the error that ended them, if any.
    std::vector<std::string> names;
    std::exception_ptr refused;
    const auto copyPictures = [&](Progress& progress) {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (count + static_cast<int>(names.size()) >= MostSlides) {
                result.leftOut = static_cast<int>(pictures.size() - i);
                break;
            }
            const std::string& source = pictures[i];
            try {
                requireSystemPath(source);
                // Error 2 of the runtime: no file to read under that name.
                if (!isPlainFile(source)) throw EInOutError(2, "File not found");
            } catch (...) {
                refused = std::current_exception();
                break;
            }
            progress.count(static_cast<int>(i) + 1, static_cast<int>(pictures.size()), Pictures);
            // Named as Browse names it: a line break would break the page's line.
            std::string name = cleanSingleLine(bareFileName(source));
            CopyFileQuietly(source, joinPath(workingDir, name));
            names.push_back(std::move(name));
        }
    };
    if (runCopies) {
        runCopies(copyPictures);
    } else {
        Progress unwatched;
        copyPictures(unwatched);
    }
    for (const std::string& name : names) {
        ++count;
        project_.SlideTable[count].BkImage = name;
        ++result.added;
    }
    // The count field shows what was added, also when a missing file ends the command.
    if (result.added > 0) {
        project_.Settings.SlideCount = std::to_string(count);
        view_.setText(Field::SlideCount, project_.Settings.SlideCount);
    }
    if (refused) std::rethrow_exception(refused);
    if (result.leftOut > 0) view_.showMessage(picturesLeftOutMessage(result.leftOut));
    return result;
}

}  // namespace quendrix
