// SPDX-License-Identifier: MIT
// The snippet file: every line of the preview, in order. The preview holds no empty line, so
// the first empty line read is its end.
#pragma once

#include <functional>
#include <string>

namespace quendrix {

// Reads preview line i (1 upward); past the last line it gives an empty text.
using PreviewLineReader = std::function<std::string(int)>;

// Writes the snippet file in the program's text-file form; raises EInOutError.
void WriteSnippet(const std::string& fileName, const PreviewLineReader& previewLine);

}  // namespace quendrix
