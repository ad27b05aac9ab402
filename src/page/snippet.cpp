// SPDX-License-Identifier: MIT
#include "page/snippet.h"

#include "platform/text_file.h"

namespace quendrix {

// Lines are asked for from 1 upward until an empty one; an exception on the way leaves before the
// commit.
void WriteSnippet(const std::string& fileName, const PreviewLineReader& previewLine) {
    TextFileWriter file(fileName);
    for (int i = 1;; ++i) {
        const std::string line = previewLine(i);
        if (line.empty()) break;
        file.writeLine(line);
    }
    file.commit();
}

}  // namespace quendrix
