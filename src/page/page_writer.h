// SPDX-License-Identifier: MIT
// The page writer: turns the project into the page file in the working folder and the
// snippet lines of the preview, in one pass.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "project/project.h"

namespace quendrix {

// The address of the maker's web page, as the page's comment names it.
inline constexpr std::string_view MakerWebPage = "www.quendrix.example";

// The line that makes today's browsers play the show with the player script that is
// copied beside the page (its file name: PlayerFileName).
inline constexpr std::string_view PlayerScriptLine = "<script src=\"quendrix-player.js\"></script>";

// The preview box's lines, as the writer uses them.
class PreviewLines {
public:
    virtual ~PreviewLines() = default;
    virtual void clear() = 0;
    virtual void append(std::string_view line) = 0;
    // `count` lines in one piece, each followed by CR LF (as the page file holds them); by
    // default a line at a time.
    virtual void appendLines(std::string_view lines, std::size_t count);
};

struct PageWriterContext {
    Project& project;
    // Copies the editor into the project (run after the preview is cleared).
    std::function<void()> collectEditor;
    // The working folder at the moment the page file is created.
    std::function<std::string()> workingDir;
    // The selection index of the alignment box, -1 for none; read twice.
    std::function<int()> alignmentIndex;
    bool& testRunPending;
    // Enables the test-run timer.
    std::function<void()> armTestRunTimer;
    // Adds the player script's line after the snippet's last line, to the page and preview.
    bool playerScript = false;
};

// The page file's name: the working folder, the separator, the title and ".htm".
std::string pageFilePath(std::string_view workingDir, std::string_view pageTitle);

// Writes the page file and refills the preview. Raises EInOutError or EConvertError and
// stops where it was on failure; the file is then neither created nor changed.
void MakeHtml(PreviewLines& preview, PageWriterContext& context);

}  // namespace quendrix
