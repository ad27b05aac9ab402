// SPDX-License-Identifier: MIT
#include "page/page_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "page/markup.h"
#include "page/short_copy.h"
#include "platform/charset.h"
#include "platform/number_parse.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "project/effects.h"

namespace quendrix {

namespace {

using namespace std::string_view_literals;

// Lines are written straight into the file's buffer, a piece at a time.
[[gnu::always_inline]] inline char* put(char* out, std::string_view text) {
    return copyShort(out, text);
}

// The bytes a parameter line can take besides its name and its value.
constexpr std::size_t ParamFrame = 64;

// A number in decimal, formatted in place: a page of many slides formats thousands.
class Decimal {
public:
    explicit Decimal(std::int32_t value) {
        // Nearly every one (an effect or a frame count) has one or two digits.
        if (value >= 0 && value < 10) {
            digits_[0] = static_cast<char>('0' + value);
            size_ = 1;
        } else if (value >= 10 && value < 100) {
            digits_[0] = static_cast<char>('0' + value / 10);
            digits_[1] = static_cast<char>('0' + value % 10);
            size_ = 2;
        } else {
            size_ = static_cast<std::size_t>(
                std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_);
        }
    }
    std::string_view view() const { return {digits_, size_}; }

private:
    char digits_[12];
    std::size_t size_ = 0;
};

// The start of a slide's lines, up to the opening quote of the value. Their names are the
// slide's number less one followed by one digit of their own (the number ten times that plus
// the digit), so the start is built once per slide and each line changes only that digit.
class SlideLineStart {
public:
    // Room that write() needs at its pointer.
    static constexpr std::size_t Room = 48;

    explicit SlideLineStart(std::int32_t slideLess1) {
        char* out = put(bytes_, "<param name=\""sv);
        if (slideLess1 != 0) out = std::to_chars(out, out + 11, slideLess1).ptr;
        digitAt_ = static_cast<std::size_t>(out - bytes_);
        *out++ = '0';
        // Slide names stand in a column of their own: the name, its quote, twelve blanks.
        out = put(out, "\"            value=\""sv);
        size_ = static_cast<std::size_t>(out - bytes_);
    }

    // The start of the line whose own digit is `digit` (0 to 9), in one fixed-size move.
    char* write(char* out, int digit) const {
        std::memcpy(out, bytes_, Room);
        out[digitAt_] = static_cast<char>('0' + digit);
        return out + size_;
    }

private:
    char bytes_[Room] = {};
    std::size_t digitAt_ = 0;
    std::size_t size_ = 0;
};

static_assert(SlideLineStart::Room + 2 <= ParamFrame);

// Integer arithmetic wraps as the page's plain 32-bit sums always did.
std::int32_t plus(std::int32_t value, std::int32_t addend) {
    const auto sum = static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(addend);
    return static_cast<std::int32_t>(sum);
}

// A settings line's name with its closing quote and the blanks of its column.
struct SettingsLine {
    std::string_view nameAndColumn;
    std::string TAppletSettings::*value;
};

constexpr std::array<SettingsLine, 8> SettingsLines = {{
    {"# of slides\"     value=\"", &TAppletSettings::SlideCount},
    {"slide rates\"     value=\"", &TAppletSettings::SlideRate},
    {"link\"               value=\"", &TAppletSettings::Link},
    {"f_size\"            value=\"", &TAppletSettings::FontSize},
    {"f_color\"          value=\"", &TAppletSettings::FontColor},
    {"f_style\"           value=\"", &TAppletSettings::FontStyle},
    {"f_speed\"         value=\"", &TAppletSettings::ScrollSpeed},
    {"message\"       value=\"", &TAppletSettings::Message},
}};

// The snippet lines that stand one after the other in the file's buffer, just as the
// preview shows them: handed to the preview in one piece, before the buffer is written out
// and whenever a line comes that the preview shows otherwise than the file holds it.
class PreviewRun {
public:
    PreviewRun(PreviewLines& preview, TextFileWriter& file) : preview_(preview), file_(file) {
        file_.beforeWriteOut([](void* run) { static_cast<PreviewRun*>(run)->handOver(); }, this);
    }
    ~PreviewRun() { file_.beforeWriteOut(nullptr, nullptr); }
    PreviewRun(const PreviewRun&) = delete;
    PreviewRun& operator=(const PreviewRun&) = delete;

    // Before a line of the run is begun.
    void beginLine() {
        if (count_ == 0) start_ = file_.mark();
    }
    // Once the line is built, before it is ended.
    void lineBuilt() { ++count_; }

    void handOver() {
        if (count_ == 0) return;
        preview_.appendLines(file_.since(start_), count_);
        count_ = 0;
    }

private:
    PreviewLines& preview_;
    TextFileWriter& file_;
    std::size_t start_ = 0;
    std::size_t count_ = 0;
};

}  // namespace

void PreviewLines::appendLines(std::string_view lines, std::size_t count) {
    for (; count > 0; --count) {
        const std::size_t end = std::min(lines.find("\r\n"), lines.size());
        append(lines.substr(0, end));
        lines.remove_prefix(std::min(end + 2, lines.size()));
    }
}

std::string pageFilePath(std::string_view workingDir, std::string_view pageTitle) {
    std::string name(pageTitle);
    name.append(".htm");
    return joinPath(workingDir, name);
}

void MakeHtml(PreviewLines& preview, PageWriterContext& context) {
    preview.clear();
    context.collectEditor();
    const TAppletSettings& settings = context.project.Settings;

    TextFileWriter file(pageFilePath(context.workingDir(), settings.PageTitle));
    PreviewRun run(preview, file);
    const auto toFile = [&file](std::string_view line) { file.writeLine(line); };
    // A line for the preview and then the file, built once, straight in the file's buffer.
    // `build` writes at most `size` bytes from the pointer it is given and returns the end;
    // it clears its second argument when what it wrote is not plain ASCII. A plain line joins
    // the preview's run; another one (its text in the file differs) goes to the preview alone.
    const auto previewThenFile = [&](std::size_t size, const auto& build) {
        bool ascii = true;
        run.beginLine();
        char* const begin = file.beginLine(size);
        char* const end = build(begin, ascii);
        if (ascii) {
            run.lineBuilt();
        } else {
            run.handOver();
            preview.append({begin, static_cast<std::size_t>(end - begin)});
        }
        file.endLine(end, ascii);
    };
    const auto toBoth = [&](std::string_view line) {
        previewThenFile(line.size(), [&](char* out, bool& ascii) {
            ascii = isAscii(line);
            return put(out, line);
        });
    };
    const auto typedParam = [&](std::string_view nameAndColumn, std::string_view typed) {
        previewThenFile(ParamFrame + nameAndColumn.size() + escapedSizeLimit(typed.size()),
                        [&](char* out, bool& ascii) {
                            out = put(out, "<param name=\""sv);
                            out = put(out, nameAndColumn);
                            out = writeAttributeValue(out, typed, ascii);
                            return put(out, "\">"sv);
                        });
    };

    try {
        file.writeAscii("<html>\r\n\r\n<head>\r\n");
        {
            char* out = file.beginLine(16 + escapedSizeLimit(settings.PageTitle.size()));
            out = put(out, "<title>"sv);
            out = writeElementText(out, settings.PageTitle);
            file.endLine(put(out, "</title>"sv));
        }
        file.writeAscii(
            "</head>\r\n\r\n<body background bgcolor=\"#000000\">\r\n\r\n<body>\r\n\r\n");

        std::string line;
        if (context.alignmentIndex() >= 0) {
            line.assign("<p align=").append(settings.Alignment).append(">");
            toBoth(line);
        }
        run.handOver();
        toFile("<!- This Applet Created With the Quendrix ->");
        preview.append("<!- This applet created with the Quendrix ->");
        line.assign("<!- Availible at ").append(MakerWebPage).append(" ->");
        toBoth(line);

        line.assign("<applet code=quendrix1 width=")
            .append(settings.Width)
            .append(" height=")
            .append(settings.Height)
            .append(">");
        toBoth(line);
        for (const SettingsLine& entry : SettingsLines)
            typedParam(entry.nameAndColumn, settings.*entry.value);

        const std::int32_t slideCount = StrToInt(settings.SlideCount);
        for (std::int32_t f = 1; f <= slideCount; ++f) {
            const TSlide& slide = context.project.SlideTable[f];
            // The two numbers that can fail are read before any line of the slide is written, so
            // a failing slide writes nothing.
            const std::int32_t effectNumber = StrToInt(slide.Effect);
            const Decimal effect(plus(effectNumber, 1));
            const Decimal frames(plus(StrToInt(slide.Frames), 2));
            const SlideLineStart start(f - 1);
            // The values in the order of the lines, each line's own digit its place: one loop
            // writes them all.
            const std::array<std::string_view, 10> values = {
                slide.BkImage,   effect.view(),   frames.view(),   slide.FrameDelay,
                slide.Color,     slide.Params[0], slide.Params[1], slide.Params[2],
                slide.Params[3], slide.Params[4]};
            std::size_t lines = 5;
            for (std::size_t digit = 0; digit < lines; ++digit) {
                const std::string_view value = values[digit];
                previewThenFile(ParamFrame + escapedSizeLimit(value.size()),
                                [&](char* out, bool& ascii) {
                                    out = start.write(out, static_cast<int>(digit));
                                    // The computed numbers are digits: their look finds nothing.
                                    out = writeAttributeValue(out, value, ascii);
                                    return put(out, "\">"sv);
                                });
                // Then the parameters of the effect: the catalogue is looked up by the number read
                // above (the same text reads the same), after the slide's first lines.
                if (digit == 4)
                    lines += static_cast<std::size_t>(effectInfo(effectNumber).ParamCount);
            }
        }

        previewThenFile(9, [](char* out, bool&) { return put(out, "</applet>"sv); });
        if (context.alignmentIndex() >= 0) toBoth("</p>");
        if (context.playerScript) toBoth(PlayerScriptLine);
        run.handOver();
        file.writeAscii("\r\n</body>\r\n\r\n</html>\r\n\r\n");
        file.commit();
    } catch (...) {
        // The preview shows every line written up to the failure.
        run.handOver();
        throw;
    }

    if (context.testRunPending) {
        context.armTestRunTimer();
        context.testRunPending = false;
    }
}

}  // namespace quendrix
