// SPDX-License-Identifier: MIT
#include "page/unsaved_changes.h"

#include "platform/number_parse.h"

namespace quendrix {

PageContent pageContent(const Project& project, int alignmentIndex, bool playerScript) {
    PageContent content{project.Settings, alignmentIndex, playerScript, {}};
    const auto count = tryStrToInt(project.Settings.SlideCount);
    // A count of 3 keeps slides 1 to 3. A count that is unreadable, below 1 or not below
    // SlideTableSize keeps the whole table, so edits to its slides still show in a comparison.
    const int last = count && *count >= 1 && *count < SlideTableSize ? *count : SlideTableSize;
    content.slides.reserve(static_cast<std::size_t>(last));
    for (int number = 1; number <= last; ++number)
        content.slides.push_back(project.SlideTable[number]);
    return content;
}

}  // namespace quendrix
