// The snippet file: the preview's first lines, up to the first empty one, at most 100.
#pragma once

#include <functional>
#include <string>

namespace quendrix {

inline constexpr int SnippetMaxLines = 100;

// Reads preview line i (1 upward); past the last line it gives an empty text.
using PreviewLineReader = std::function<std::string(int)>;

// Writes the snippet file in the program's text-file form; raises EInOutError.
void WriteSnippet(const std::string& fileName, const PreviewLineReader& previewLine);

}  // namespace quendrix
