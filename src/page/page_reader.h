// SPDX-License-Identifier: MIT
// The page reader: a page that Quendrix wrote, a saved snippet, or a page of the user's own
// with a snippet pasted into it, read back into what the page writer takes, so that the
// page written again is the page read. All or nothing: a page that a field would refuse
// gives the first line at fault and no project.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "project/project.h"

namespace quendrix {

struct OpenedPage {
    // The settings and slides 1 to the slide count as the page gives them; the other slides
    // keep their start values, and slide 1 is the current one. Alignment is "left",
    // "right", "center" or empty; PageTitle is the page's title, empty when it has none.
    Project project;
    // The alignment box's selection: -1 for none, 0 left, 1 right, 2 center.
    int alignmentIndex = -1;
    // False for a file without a <title>, such as a saved snippet: the title field keeps
    // what it holds.
    bool hasTitle = false;
    // The page names the player script (Options > Play in today's browsers).
    bool playerScript = false;
};

struct PageReadError {
    int line = 0;      // 1-based; 0 when the fault is not on one line
    std::string what;  // plain words, without a final "."
};

using PageReadResult = std::variant<OpenedPage, PageReadError>;

// The most bytes of a file that is read as a page.
inline constexpr std::size_t PageFileSizeLimit = 64u << 20;

// Reads a page's bytes. The page's character set is Windows-1252, or UTF-8 when it starts
// with the UTF-8 byte-order mark or a <meta> tag names that set.
PageReadResult readPage(std::string_view bytes);

// Reads the file at `path` as readPage does; a file that cannot be read is an error
// without a line, in the runtime's words for the system's error.
PageReadResult readPageFile(const std::string& path);

// The text for the error box, naming the file by its bare name: "Quendrix could not open
// the page "x.htm": line 12: ..." (the error box adds the final ".").
std::string pageReadErrorText(std::string_view fileName, const PageReadError& error);

}  // namespace quendrix
