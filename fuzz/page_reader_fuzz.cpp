// SPDX-License-Identifier: MIT
// The page reader with any bytes: it reads or refuses them without reading past them, and
// a refusal names a line of the input. Whatever it reads, the page writer writes without a
// failure, and that page reads back to the same project, and is written again the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "page/page_reader.h"
#include "page/page_writer.h"
#include "page_fuzz_support.h"
#include "project/project.h"

namespace {

using namespace quendrix;
using quendrix::fuzzing::KeptLines;
using quendrix::fuzzing::readWhole;
using quendrix::fuzzing::workFolder;

int linesIn(std::string_view bytes) {
    int lines = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    return lines;
}

// The editor showing slide 1 of the project, as the main window fills it from a page.
EditorFields editorShowing(const Project& project) {
    EditorFields fields;
    const TAppletSettings& s = project.Settings;
    fields.A_width_box = s.Width;
    fields.A_height_box = s.Height;
    fields.A_numSlides_box = s.SlideCount;
    fields.A_slideRate_box = s.SlideRate;
    fields.A_linkTo = s.Link;
    fields.html_title = s.PageTitle;
    fields.No_Text_Check = false;
    fields.A_text = s.Message;
    fields.scroll_speedBox = s.ScrollSpeed;
    fields.S_effectType = std::stoi(project.SlideTable[1].Effect);
    fields.S_param = project.SlideTable[1].Params;
    return fields;
}

struct Written {
    std::string bytes;
    OpenedPage read;
};

// The page the writer makes of what was read, and that page read back. A failure of the
// writer or a refusal of its page is a fault.
Written writeAndRead(const OpenedPage& page) {
    const std::string& folder = workFolder();
    Project project = page.project;
    const EditorFields fields = editorShowing(project);
    bool testRunPending = false;
    KeptLines preview;
    PageWriterContext context{project,
                              [&] { CollectEditor(project, fields); },
                              [&] { return folder; },
                              [&] { return page.alignmentIndex; },
                              testRunPending,
                              [] {}};
    context.playerScript = page.playerScript;
    const std::string path = pageFilePath(folder, project.Settings.PageTitle);
    try {
        MakeHtml(preview, context);
    } catch (...) {
        std::abort();  // the reader gave what a field would refuse
    }
    Written written{readWhole(path), {}};
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    PageReadResult again = readPage(written.bytes);
    if (!std::holds_alternative<OpenedPage>(again)) std::abort();
    written.read = std::get<OpenedPage>(std::move(again));
    return written;
}

bool sameProject(const OpenedPage& a, const OpenedPage& b) {
    const TAppletSettings& x = a.project.Settings;
    const TAppletSettings& y = b.project.Settings;
    if (x.Width != y.Width || x.Height != y.Height || x.SlideCount != y.SlideCount ||
        x.SlideRate != y.SlideRate || x.Link != y.Link || x.PageTitle != y.PageTitle ||
        x.Alignment != y.Alignment || x.Message != y.Message || x.ScrollSpeed != y.ScrollSpeed ||
        x.FontSize != y.FontSize || x.FontColor != y.FontColor || x.FontStyle != y.FontStyle)
        return false;
    if (a.alignmentIndex != b.alignmentIndex || a.playerScript != b.playerScript) return false;
    for (int n = 1; n <= SlideTableSize; ++n) {
        const TSlide& s = a.project.SlideTable[n];
        const TSlide& t = b.project.SlideTable[n];
        if (s.BkImage != t.BkImage || s.Effect != t.Effect || s.Frames != t.Frames ||
            s.FrameDelay != t.FrameDelay || s.Color != t.Color || s.Params != t.Params)
            return false;
    }
    return true;
}

// A title that names a file in the work folder: no separator, not too long for a name.
std::string fileNameTitle(std::string title) {
    if (title.size() > 200) title = "long title";
    for (char& c : title)
        if (c == '/') c = '_';
    return title;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The fuzzer's own buffer, exactly as long as the input: a read past it is caught.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const PageReadResult result = readPage(bytes);
    if (const auto* error = std::get_if<PageReadError>(&result)) {
        if (error->line < 0 || error->line > linesIn(bytes) || error->what.empty()) std::abort();
        if (pageReadErrorText("x.htm", *error).empty()) std::abort();
        return 0;
    }

    OpenedPage first = std::get<OpenedPage>(result);
    first.project.Settings.PageTitle = fileNameTitle(first.project.Settings.PageTitle);
    const Written second = writeAndRead(first);
    if (!second.read.hasTitle || !sameProject(first, second.read)) std::abort();
    const Written third = writeAndRead(second.read);
    if (third.bytes != second.bytes || !sameProject(second.read, third.read)) std::abort();
    return 0;
}
