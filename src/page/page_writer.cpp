#include "page/page_writer.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "page/markup.h"
#include "platform/number_parse.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "project/effects.h"

namespace quendrix {

namespace {

using namespace std::string_view_literals;

// A settings line up to its value: the name, the blanks of its column, value=".
void startParam(std::string& line, std::string_view name, std::size_t blanks) {
    line.append("<param name=\""sv).append(name).append(1, '"').append(blanks, ' ');
    line.append("value=\""sv);
}

// A slide's line up to its value; the twelve blanks of the column are part of the text.
void startSlideParam(std::string& line, std::string_view number) {
    line.append("<param name=\""sv).append(number).append("\"            value=\""sv);
}

// A typed value is escaped; a value that the program computes holds only digits.
void endParam(std::string& line, std::string_view typed) {
    appendAttributeValue(line, typed);
    line.append("\">"sv);
}

// A number in decimal, formatted in place: a page of many slides formats thousands.
class Decimal {
public:
    explicit Decimal(std::int32_t value)
        : size_(static_cast<std::size_t>(
              std::to_chars(digits_, digits_ + sizeof digits_, value).ptr - digits_)) {}
    std::string_view view() const { return {digits_, size_}; }

private:
    char digits_[12];
    std::size_t size_;
};

// Integer arithmetic wraps as the page's plain 32-bit sums always did.
std::int32_t plus(std::int32_t value, std::int32_t addend) {
    const auto sum = static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(addend);
    return static_cast<std::int32_t>(sum);
}

struct SettingsLine {
    std::string_view name;
    std::size_t blanks;
    std::string TAppletSettings::*value;
};

constexpr std::array<SettingsLine, 8> SettingsLines = {{
    {"# of slides", 5, &TAppletSettings::SlideCount},
    {"slide rates", 5, &TAppletSettings::SlideRate},
    {"link", 15, &TAppletSettings::Link},
    {"f_size", 12, &TAppletSettings::FontSize},
    {"f_color", 10, &TAppletSettings::FontColor},
    {"f_style", 11, &TAppletSettings::FontStyle},
    {"f_speed", 9, &TAppletSettings::ScrollSpeed},
    {"message", 7, &TAppletSettings::Message},
}};

}  // namespace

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
    const auto toFile = [&file](std::string_view line) { file.writeLine(line); };
    const auto toBoth = [&](std::string_view line) {
        toFile(line);
        preview.append(line);
    };
    // A line for the preview and then the file, built once, straight in the file's buffer.
    const auto previewThenFile = [&](const auto& build) {
        build(file.beginLine());
        preview.append(file.line());
        file.endLine();
    };

    file.writeAscii("<html>\r\n\r\n<head>\r\n");
    std::string& title = file.beginLine();
    title.append("<title>");
    appendElementText(title, settings.PageTitle);
    title.append("</title>");
    file.endLine();
    file.writeAscii(
        "</head>\r\n\r\n<body background bgcolor=\"#000000\">\r\n\r\n<body>\r\n\r\n");

    std::string line;
    if (context.alignmentIndex() >= 0) {
        line.assign("<p align=").append(settings.Alignment).append(">");
        toBoth(line);
    }
    toFile("<!- This Applet Created With the Quendrix ->");
    preview.append("<!- This applet created with the Quendrix ->");
    line.assign("<!- Availible at ").append(MakerWebPage).append(" ->");
    toBoth(line);

    previewThenFile([&](std::string& out) {
        out.append("<applet code=quendrix1 width=")
            .append(settings.Width)
            .append(" height=")
            .append(settings.Height)
            .append(">");
    });
    for (const SettingsLine& entry : SettingsLines) {
        previewThenFile([&](std::string& out) {
            startParam(out, entry.name, entry.blanks);
            endParam(out, settings.*entry.value);
        });
    }

    const std::int32_t slideCount = StrToInt(settings.SlideCount);
    for (std::int32_t f = 1; f <= slideCount; ++f) {
        const TSlide& slide = context.project.SlideTable[f];
        const std::int32_t b = 10 * (f - 1);
        // The two numbers that can fail are read before any line of the slide is written, so
        // a failing slide writes nothing.
        const Decimal effect(plus(StrToInt(slide.Effect), 1));
        const Decimal frames(plus(StrToInt(slide.Frames), 2));
        const auto typedLine = [&](std::int32_t number, std::string_view typed) {
            previewThenFile([&](std::string& out) {
                startSlideParam(out, Decimal(number).view());
                endParam(out, typed);
            });
        };
        const auto numberLine = [&](std::int32_t number, const Decimal& value) {
            previewThenFile([&](std::string& out) {
                startSlideParam(out, Decimal(number).view());
                out.append(value.view()).append("\">"sv);
            });
        };
        typedLine(b, slide.BkImage);
        numberLine(b + 1, effect);
        numberLine(b + 2, frames);
        typedLine(b + 3, slide.FrameDelay);
        typedLine(b + 4, slide.Color);

        const TEffectInfo& info = effectInfo(StrToInt(slide.Effect));
        for (int i = 1; i <= info.ParamCount; ++i)
            typedLine(b + 4 + i, slide.Params[static_cast<std::size_t>(i - 1)]);
    }

    previewThenFile([](std::string& out) { out.append("</applet>"); });
    if (context.alignmentIndex() >= 0) toBoth("</p>");
    file.writeAscii("\r\n</body>\r\n\r\n</html>\r\n\r\n");
    file.commit();

    if (context.testRunPending) {
        context.armTestRunTimer();
        context.testRunPending = false;
    }
}

}  // namespace quendrix
