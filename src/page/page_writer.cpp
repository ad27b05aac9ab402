#include "page/page_writer.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "platform/number_parse.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "project/effects.h"

namespace quendrix {

namespace {

using namespace std::string_view_literals;

void appendParam(std::string& line, std::string_view name, std::size_t blanks,
                 std::string_view value) {
    line.clear();
    line.append("<param name=\""sv)
        .append(name)
        .append(1, '"')
        .append(blanks, ' ')
        .append("value=\""sv)
        .append(value)
        .append("\">"sv);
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

constexpr std::size_t SlideBlanks = 12;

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
    const auto previewThenFile = [&](std::string_view line) {
        preview.append(line);
        toFile(line);
    };

    std::string line;
    toFile("<html>");
    toFile("");
    toFile("<head>");
    line.assign("<title>").append(settings.PageTitle).append("</title>");
    toFile(line);
    toFile("</head>");
    toFile("");
    toFile("<body background bgcolor=\"#000000\">");
    toFile("");
    toFile("<body>");
    toFile("");

    if (context.alignmentIndex() >= 0) {
        line.assign("<p align=").append(settings.Alignment).append(">");
        toBoth(line);
    }
    toFile("<!- This Applet Created With the Quendrix ->");
    preview.append("<!- This applet created with the Quendrix ->");
    line.assign("<!- Availible at ").append(MakerWebPage).append(" ->");
    toBoth(line);

    line.assign("<applet code=quendrix1 width=")
        .append(settings.Width)
        .append(" height=")
        .append(settings.Height)
        .append(">");
    previewThenFile(line);
    for (const SettingsLine& entry : SettingsLines) {
        appendParam(line, entry.name, entry.blanks, settings.*entry.value);
        previewThenFile(line);
    }

    const std::int32_t slideCount = StrToInt(settings.SlideCount);
    std::array<std::string, 5> fixed;
    for (std::int32_t f = 1; f <= slideCount; ++f) {
        const TSlide& slide = context.project.SlideTable[f];
        const std::int32_t b = 10 * (f - 1);
        appendParam(fixed[0], Decimal(b).view(), SlideBlanks, slide.BkImage);
        appendParam(fixed[1], Decimal(b + 1).view(), SlideBlanks,
                    Decimal(plus(StrToInt(slide.Effect), 1)).view());
        appendParam(fixed[2], Decimal(b + 2).view(), SlideBlanks,
                    Decimal(plus(StrToInt(slide.Frames), 2)).view());
        appendParam(fixed[3], Decimal(b + 3).view(), SlideBlanks, slide.FrameDelay);
        appendParam(fixed[4], Decimal(b + 4).view(), SlideBlanks, slide.Color);
        for (const std::string& fixedLine : fixed) previewThenFile(fixedLine);

        const TEffectInfo& info = effectInfo(StrToInt(slide.Effect));
        for (int i = 1; i <= info.ParamCount; ++i) {
            appendParam(line, Decimal(b + 4 + i).view(), SlideBlanks,
                        slide.Params[static_cast<std::size_t>(i - 1)]);
            previewThenFile(line);
        }
    }

    previewThenFile("</applet>");
    if (context.alignmentIndex() >= 0) toBoth("</p>");
    if (context.playerScript) toBoth(PlayerScriptLine);
    toFile("");
    toFile("</body>");
    toFile("");
    toFile("</html>");
    toFile("");
    file.commit();

    if (context.testRunPending) {
        context.armTestRunTimer();
        context.testRunPending = false;
    }
}

}  // namespace quendrix
