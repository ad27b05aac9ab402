// SPDX-License-Identifier: MIT
// The escaping of what the user types, through the page writer: whatever a (cleaned) field
// holds, every parameter line of the preview and of the page file keeps its value inside
// its quotes (no unescaped quotation mark, no line break, no NUL), and reading the value
// back as a browser does (entities, numeric references, the page's 8-bit set) gives the
// typed text. The same holds for the title line.
//
// The input is one field's text; inputs holding a line break or NUL are not what a field
// can hold once cleaned, and are passed over.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "page/markup.h"
#include "page/page_writer.h"
#include "page_fuzz_support.h"
#include "platform/errors.h"
#include "project/project.h"

namespace {

namespace fs = std::filesystem;

using quendrix::fuzzing::KeptLines;
using quendrix::fuzzing::workFolder;

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Windows-1252 bytes 0x80 to 0x9F, written out here on their own: a second reading of the
// character set, not the program's.
constexpr char32_t High[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                               0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x8D,   0x017D, 0x8F,
                               0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                               0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

// Reads markup text back: the four named entities, decimal references, and for the page
// file its 8-bit bytes. Aborts on an ampersand that starts nothing the writer makes.
std::string decode(std::string_view text, bool eightBit) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '&') {
            const std::size_t end = text.find(';', i);
            if (end == std::string_view::npos) std::abort();
            const std::string_view entity = text.substr(i + 1, end - i - 1);
            if (entity == "amp")
                out.push_back('&');
            else if (entity == "quot")
                out.push_back('"');
            else if (entity == "lt")
                out.push_back('<');
            else if (entity == "gt")
                out.push_back('>');
            else if (eightBit && entity.size() > 1 && entity[0] == '#')
                appendUtf8(out, static_cast<char32_t>(std::stoul(std::string(entity.substr(1)))));
            else
                std::abort();
            i = end + 1;
        } else if (eightBit && c >= 0x80) {
            appendUtf8(out, c < 0xA0 ? High[c - 0x80] : c);
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
            ++i;
        }
    }
    return out;
}

// The text as the writer reads it: every byte that is not valid UTF-8 stands as U+FFFD.
std::string asRead(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xE0) == 0xC0 ? 2
                             : (lead & 0xF0) == 0xE0 ? 3
                             : (lead & 0xF8) == 0xF0 ? 4
                                                     : 0;
        char32_t cp = length == 1   ? lead
                      : length == 2 ? lead & 0x1F
                      : length == 3 ? lead & 0x0F
                                    : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (cp < minimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            valid = false;
        if (!valid) {
            appendUtf8(out, 0xFFFD);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

// The value of a parameter line: between value=" and the line's closing ">, which must be
// the only quotation mark after value=".
std::string_view valueOf(std::string_view line) {
    const std::size_t start = line.find("value=\"");
    if (start == std::string_view::npos || line.substr(line.size() - 2) != "\">") std::abort();
    const std::string_view value = line.substr(start + 7, line.size() - start - 9);
    if (value.find_first_of("\"\r\n", 0) != std::string_view::npos) std::abort();
    if (value.find('\0') != std::string_view::npos) std::abort();
    return value;
}

std::vector<std::string_view> fileLines(std::string_view page) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0, end; (end = page.find("\r\n", at)) != std::string_view::npos;
         at = end + 2)
        lines.push_back(page.substr(at, end - at));
    return lines;
}

bool isCleaned(std::string_view text) {
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
    return text.find("\xE2\x80\xA8") == std::string_view::npos &&
           text.find("\xE2\x80\xA9") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quendrix;
    const std::string typed(reinterpret_cast<const char*>(data), size);
    if (!isCleaned(typed)) return 0;

    Project project;
    initialiseProject(project);
    EditorFields fields;
    fields.A_width_box = "1";
    fields.A_height_box = "1";
    fields.A_numSlides_box = "1";
    fields.A_slideRate_box = typed;
    fields.A_linkTo = typed;
    fields.html_title = "page";
    fields.No_Text_Check = false;
    fields.A_text = typed;
    fields.scroll_speedBox = typed;
    fields.S_effectType = 5;  // three parameters
    fields.S_param = {typed, typed, typed, "", ""};
    project.Settings.FontSize = project.Settings.FontColor = project.Settings.FontStyle = typed;
    TSlide& slide = project.SlideTable[1];
    slide.BkImage = slide.FrameDelay = slide.Color = typed;
    bool testRunPending = false;
    const std::string& folder = workFolder();
    KeptLines preview;
    PageWriterContext context{project,
                              [&] { CollectEditor(project, fields); },
                              [&] { return folder; },
                              [] { return -1; },
                              testRunPending,
                              [] {}};
    MakeHtml(preview, context);

    std::string page;
    {
        const std::string path = folder + "/page.htm";
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) std::abort();
        char buffer[65536];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            page.append(buffer, n);
        std::fclose(file);
    }
    const std::string expected = asRead(typed);
    // Width, height, slide count, and the computed effect and frame lines hold numbers.
    const std::vector<std::string> numbers = {"# of slides", "1", "2"};
    const auto check = [&](std::string_view line, bool eightBit, bool fromPreview) {
        if (line.rfind("<param name=\"", 0) != 0) return;
        const std::string_view name = line.substr(13, line.find('"', 13) - 13);
        for (const auto& number : numbers)
            if (name == number) return;
        const std::string_view value = valueOf(line);
        // The preview keeps the typed bytes; the file holds what the writer read.
        if (decode(value, eightBit) != (fromPreview ? typed : expected)) std::abort();
    };
    int checked = 0;
    for (const std::string& line : preview.lines) {
        check(line, false, true);
        checked += line.rfind("<param", 0) == 0;
    }
    if (checked != 16) std::abort();
    for (const std::string_view line : fileLines(page)) check(line, true, false);

    // The title line: no markup of its own inside, and read back it is the title.
    std::string title = "<title>";
    appendElementText(title, typed);
    title += "</title>";
    const std::string_view inner = std::string_view(title).substr(7, title.size() - 15);
    if (inner.find('<') != std::string_view::npos) std::abort();
    if (decode(inner, false) != typed) std::abort();
    return 0;
}
