// SPDX-License-Identifier: MIT
// The page writer with arbitrary field texts: whatever the texts, it either writes the
// whole page or raises one of its errors, and it leaves no open file and no stray file.
//
// The input is split at line feeds into the editor's fields, one byte of switches, and
// the stored values of the first slides.
#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "page/markup.h"
#include "page/page_writer.h"
#include "page_fuzz_support.h"
#include "platform/charset.h"
#include "platform/errors.h"
#include "project/project.h"

namespace {

namespace fs = std::filesystem;

// The two texts differ only in capitals: the first is looked for in the preview, the second is
// expected in the file, and `expectedPage` swaps one for the other.
constexpr const char* PreviewComment = "<!- This applet created with the Quendrix ->";
constexpr const char* FileComment = "<!- This Applet Created With the Quendrix ->";

using quendrix::fuzzing::KeptLines;
using quendrix::fuzzing::readWhole;
using quendrix::fuzzing::workFolder;

// The order of the names is whatever the directory gives, so the caller looks at a name only when
// there is exactly one.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// The count includes the descriptor that opendir itself holds. Both calls include it, so it
// cancels out when the counts are compared.
std::size_t openDescriptors() {
    std::size_t count = 0;
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir) std::abort();
    while (const dirent* entry = ::readdir(dir))
        if (entry->d_name[0] != '.') ++count;
    ::closedir(dir);
    return count;
}

std::vector<std::string> splitFields(std::string_view input) {
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const auto end = input.find('\n', at);
        // Without a further line feed the length is npos and the rest of the input is taken. Empty
        // fields are kept: "a", two line feeds and "b" give three fields, and empty input gives
        // one.
        fields.emplace_back(input.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    return fields;
}

std::string titleLine(const std::string& title) {
    std::string line = "<title>";
    quendrix::appendElementText(line, title);
    return line + "</title>";
}

// The page the preview's lines imply: head, the snippet with the file's comment, closing.
std::string expectedPage(const std::string& title, const std::vector<std::string>& preview,
                         bool paragraph) {
    std::vector<std::string> lines = {"<html>",
                                      "",
                                      "<head>",
                                      titleLine(title),
                                      "</head>",
                                      "",
                                      "<body background bgcolor=\"#000000\">",
                                      "",
                                      "<body>",
                                      ""};
    // With a paragraph the snippet has one line before its comment, so the comment is the second
    // line; otherwise it is the first.
    const std::size_t comment = paragraph ? 1 : 0;
    // The size is tested first, so a preview that is too short aborts instead of being indexed
    // past its end.
    if (preview.size() <= comment || preview[comment] != PreviewComment) std::abort();
    for (std::size_t i = 0; i < preview.size(); ++i)
        lines.push_back(i == comment ? std::string(FileComment) : preview[i]);
    // The last empty string makes the page end in a blank line after the closing tag.
    for (const char* line : {"", "</body>", "", "</html>", ""}) lines.emplace_back(line);
    std::string page;
    for (const std::string& line : lines) {
        quendrix::appendWindows1252(page, line);
        page.append("\r\n");
    }
    return page;
}

bool everyLineEndsInCrLf(const std::string& page) {
    if (page.size() < 2 || page.compare(page.size() - 2, 2, "\r\n") != 0) return false;
    // Searches for line feeds and looks one byte back, so a bare line feed is found but a lone
    // carriage return is not. The test for position 0 keeps `at - 1` from wrapping round.
    for (std::size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1))
        if (at == 0 || page[at - 1] != '\r') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrix;
    std::vector<std::string> f =
        splitFields(std::string_view(reinterpret_cast<const char*>(data), size));
    // Short input is padded with empty fields so that the fixed indices 0 to 14 exist; longer
    // input keeps its extra fields for the slides.
    f.resize(std::max<std::size_t>(f.size(), 15));
    // Four NULs are added so that `byte(0)` to `byte(3)` can be read even when the field of
    // switches is empty.
    const std::string switches = f[6] + std::string(4, '\0');
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(switches[i]); };

    Project project;
    initialiseProject(project);
    EditorFields fields;
    fields.A_width_box = f[0];
    fields.A_height_box = f[1];
    fields.A_numSlides_box = f[2];
    fields.A_slideRate_box = f[3];
    fields.A_linkTo = f[4];
    // The title stays a name inside the work folder.
    fields.html_title = f[5];
    // A slash would lead into another folder and a NUL would cut the file name short in system
    // calls. The title "a/b" becomes "a_b", and the checks below use this changed title.
    for (char& c : fields.html_title)
        if (c == '/' || c == '\0') c = '_';
    fields.No_Text_Check = (byte(0) & 1) != 0;
    fields.A_text = f[7];
    fields.scroll_speedBox = f[8];
    fields.S_effectType = byte(2) % 19;
    for (std::size_t i = 0; i < 5; ++i) fields.S_param[i] = f[9 + i];
    project.Settings.Alignment = f[14];
    // The remainder is 0 to 253, so the slide number lies in 1 to 254.
    project.CurrentSlide = static_cast<std::uint8_t>(1 + byte(3) % 254);
    // Five fields make one slide: fields 15 to 19 fill slide 1, 20 to 24 slide 2, up to slide 255.
    // If the input ends inside a group, the remaining values stay as `initialiseProject` left
    // them.
    for (std::size_t at = 15, number = 1; at < f.size() && number <= 255; at += 5, ++number) {
        TSlide& slide = project.SlideTable[static_cast<int>(number)];
        slide.BkImage = f[at];
        if (at + 1 < f.size()) slide.Effect = f[at + 1];
        if (at + 2 < f.size()) slide.Frames = f[at + 2];
        if (at + 3 < f.size()) slide.FrameDelay = f[at + 3];
        if (at + 4 < f.size()) slide.Color = f[at + 4];
    }
    // Gives -1 to 2: a byte of 0 gives -1, for which no paragraph is expected, and 3 gives 2.
    const int alignment = byte(1) % 4 - 1;
    // The starting value is kept apart because `testRunPending` is handed to the writer and
    // compared with it afterwards.
    const bool pendingBefore = (byte(0) & 2) != 0;
    bool testRunPending = pendingBefore;
    int armed = 0;

    const std::string& folder = workFolder();
    KeptLines preview;
    PageWriterContext context{project,
                              [&] { CollectEditor(project, fields); },
                              [&] { return folder; },
                              [&] { return alignment; },
                              testRunPending,
                              [&] { ++armed; }};

    // Must come after `workFolder()`: its first call opens a pipe whose write end stays open, and
    // a count taken earlier would make that look like a leak.
    const std::size_t descriptors = openDescriptors();
    bool completed = false;
    // Only these three kinds of exception count as a refusal; another type leaves the function
    // uncaught and ends the run as a fault.
    try {
        MakeHtml(preview, context);
        completed = true;
    } catch (const EConvertError&) {
    } catch (const EInOutError&) {
    } catch (const std::out_of_range&) {
        // A count past the slide table, or a stored effect outside the catalogue.
    }
    // Checked before the outcome is looked at, so a refusal halfway through writing must also have
    // closed its file.
    if (openDescriptors() != descriptors) std::abort();

    for (const std::string& line : preview.lines)
        if (line.empty()) std::abort();
    const std::vector<std::string> left = entries(folder);
    if (completed) {
        const std::string name = fields.html_title + ".htm";
        // The folder is shared by successive inputs and is empty before each, so the page must be
        // the only entry; a leftover temporary would show up here.
        if (left.size() != 1 || left[0] != name) std::abort();
        const std::string page = readWhole(folder + "/" + name);
        if (!everyLineEndsInCrLf(page)) std::abort();
        if (page != expectedPage(fields.html_title, preview.lines, alignment >= 0)) std::abort();
        // A pending test run must be cleared and the callback called exactly once; with none
        // pending, the callback must not be called.
        if (testRunPending || armed != (pendingBefore ? 1 : 0)) std::abort();
        // Removed so that the next input starts with an empty folder, on which both directory
        // checks rely.
        fs::remove(folder + "/" + name);
    } else {
        if (!left.empty()) std::abort();
        // After a refusal the pending flag must be as it was and the callback not called.
        if (testRunPending != pendingBefore || armed != 0) std::abort();
    }
    return 0;
}
