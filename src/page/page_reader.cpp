// SPDX-License-Identifier: MIT
#include "page/page_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "page/applet_scan.h"
#include "page/html_scan.h"
#include "platform/charset.h"
#include "platform/errors.h"
#include "platform/number_parse.h"
#include "platform/paths.h"
#include "platform/single_line.h"
#include "project/colors.h"
#include "project/effects.h"

namespace quendrix {

namespace {

// A value shown in a message: long ones cut, at a character's start, so the box stays small.
std::string quoted(std::string_view text) {
    constexpr std::size_t Shown = 40;
    std::string out = "\"";
    if (text.size() <= Shown) {
        out.append(text);
    } else {
        std::size_t end = Shown;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        out.append(text.substr(0, end)).append("...");
    }
    return out + "\"";
}

struct Failure {
    int line;
    std::string what;
};

// The first fault in the page's order of lines is the one reported.
class Faults {
public:
    void add(int line, std::string what) {
        if (!first_ || line < first_->line) first_ = Failure{line, std::move(what)};
    }
    bool any() const { return first_.has_value(); }
    PageReadError error() const { return {first_->line, first_->what}; }

private:
    std::optional<Failure> first_;
};

// A numeric field's rule, as the editor's check holds the field to it.
struct FieldRule {
    std::string_view what;
    std::int32_t minimum;
    std::int32_t maximum;
    std::size_t maxLength;  // what the field holds
    bool blankPasses;       // empty or one blank, as the check lets pass
};

constexpr FieldRule WidthRule{"applet width", 1, 32767, 8, true};
constexpr FieldRule HeightRule{"applet height", 1, 32767, 8, true};
// The writer reads the count as a number: a page always holds one.
constexpr FieldRule SlideCountRule{"number of slides", 1, 254, 5, false};
constexpr FieldRule SlideRateRule{"slide rate", 1, 32767, 8, true};
constexpr FieldRule ScrollSpeedRule{"text scroll speed", -999, 999, 6, true};
constexpr FieldRule FrameDelayRule{"frame rate", 0, 32767, 5, true};
constexpr std::int32_t ParamMaximum[5] = {1000, 1000, 1000, 1000, 32767};

std::string rangeText(std::string_view what, std::string_view text, std::int32_t minimum,
                      std::int32_t maximum) {
    return "the " + std::string(what) + " " + quoted(text) + " is not a number between " +
           std::to_string(minimum) + " and " + std::to_string(maximum);
}

// The text the field takes: as the page gives it, or, when longer than the field holds,
// the number in decimal.
std::optional<std::string> fieldText(const std::string& text, const FieldRule& rule) {
    if (rule.blankPasses && (text.empty() || text == " ")) return text;
    const std::optional<std::int32_t> value = tryStrToInt(text);
    if (!value || *value < rule.minimum || *value > rule.maximum) return std::nullopt;
    return text.size() > rule.maxLength ? std::to_string(*value) : text;
}

std::optional<std::int32_t> numberIn(const std::string& text, std::int32_t minimum,
                                     std::int32_t maximum) {
    const std::optional<std::int32_t> value = tryStrToInt(text);
    if (!value || *value < minimum || *value > maximum) return std::nullopt;
    return value;
}

struct FoundParam {
    std::string name;  // as the applet reads it: in lower case
    std::string value;
    int line;
};

// The names of the settings lines, in the writer's order.
constexpr std::array<std::string_view, 8> SettingsNames = {
    "# of slides", "slide rates", "link", "f_size", "f_color", "f_style", "f_speed", "message"};

// A slide line's name (slide 1 to 255, line 0 to 9): a number in decimal as the writer
// writes it, without leading zeros.
std::optional<std::pair<int, int>> slideLineOf(std::string_view name) {
    if (name.empty() || name.size() > 4 || (name.size() > 1 && name[0] == '0')) return std::nullopt;
    int number = 0;
    for (const char c : name) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number >= 10 * SlideTableSize) return std::nullopt;
    return std::pair{number / 10 + 1, number % 10};
}

std::string slideLineMeaning(int line, int effectIndex) {
    static constexpr std::array<std::string_view, 5> Fixed = {
        "background image", "effect", "number of frames", "frame rate", "color"};
    if (line < 5) return std::string(Fixed[static_cast<std::size_t>(line)]);
    const std::string_view label =
        effectIndex >= 0 ? effectInfo(effectIndex).Labels[static_cast<std::size_t>(line - 5)]
                         : std::string_view();
    return label.empty() ? "parameter " + std::to_string(line - 4) : std::string(label);
}

class Reader {
public:
    explicit Reader(const AppletScan& scanned) : scanned_(scanned) {}

    PageReadResult read() {
        if (!scanned_.applet) {
            if (scanned_.cutLine != 0) return PageReadError{scanned_.cutLine, CutText};
            return PageReadError{0,
                                 "it holds no Quendrix slide show (an <applet> tag with "
                                 "code=quendrix1)"};
        }
        if (scanned_.cutLine != 0) return PageReadError{scanned_.cutLine, CutText};
        if (scanned_.appletEndLine == 0)
            return PageReadError{scanned_.applet->line,
                                 "the applet has no end: \"</applet>\" is missing"};
        initialiseProject(page_.project);
        readParagraph();
        readAppletSize();
        collectParams();
        readSettings();
        readSlides();
        if (faults_.any()) return faults_.error();
        if (scanned_.title) {
            page_.hasTitle = true;
            page_.project.Settings.PageTitle = freeText(*scanned_.title);
        }
        page_.playerScript = scanned_.playerScript;
        return std::move(page_);
    }

private:
    static constexpr const char* CutText = "the file ends inside a tag";

    std::string text(std::string_view bytes) const {
        return decodeCharacterReferences(scanned_.utf8 ? validUtf8(bytes) : fromWindows1252(bytes));
    }
    // What a one-line field makes of a text.
    std::string freeText(std::string_view bytes) const { return cleanSingleLine(text(bytes)); }

    void field(std::string& into, const std::string& value, const FieldRule& rule, int line,
               const std::string& prefix = {}) {
        if (const std::optional<std::string> taken = fieldText(value, rule))
            into = *taken;
        else
            faults_.add(line, prefix + rangeText(rule.what, value, rule.minimum, rule.maximum));
    }

    void readParagraph() {
        if (!scanned_.paragraph) return;
        const HtmlAttribute* align = scanned_.paragraph->attribute("align");
        if (!align) return;
        static constexpr std::array<std::string_view, 3> Choices = {"left", "right", "center"};
        const std::string value = text(align->value);
        for (std::size_t i = 0; i < Choices.size(); ++i) {
            if (lowerAscii(value) == Choices[i]) {
                page_.alignmentIndex = static_cast<int>(i);
                page_.project.Settings.Alignment = std::string(Choices[i]);
                return;
            }
        }
        faults_.add(scanned_.paragraph->line,
                    "the alignment " + quoted(value) + " is not left, right or center");
    }

    // The writer puts the width and the height into the tag as they stand, unquoted, where a
    // blank or an empty value would read otherwise as an attribute: its own form is read
    // first, as it is written.
    void readAppletSize() {
        const HtmlTag& applet = *scanned_.applet;
        TAppletSettings& settings = page_.project.Settings;
        constexpr std::string_view Start = "<applet code=quendrix1 width=";
        constexpr std::string_view Between = " height=";
        const std::string_view raw = applet.raw;
        if (raw.substr(0, Start.size()) == Start) {
            const std::string_view sizes = raw.substr(Start.size(), raw.size() - Start.size() - 1);
            const std::size_t at = sizes.find(Between);
            if (at != std::string_view::npos) {
                const auto width = fieldText(std::string(sizes.substr(0, at)), WidthRule);
                const auto height =
                    fieldText(std::string(sizes.substr(at + Between.size())), HeightRule);
                if (width && height) {
                    settings.Width = *width;
                    settings.Height = *height;
                    return;
                }
            }
        }
        const HtmlAttribute* width = applet.attribute("width");
        const HtmlAttribute* height = applet.attribute("height");
        field(settings.Width, width ? text(width->value) : std::string(), WidthRule, applet.line);
        field(settings.Height, height ? text(height->value) : std::string(), HeightRule,
              applet.line);
    }

    // Pages of many parameters are read in one pass: the names are looked up, not searched.
    void collectParams() {
        for (const AppletScan::Param& param : scanned_.params) {
            std::string name = lowerAscii(text(param.name));
            const bool known = std::find(SettingsNames.begin(), SettingsNames.end(), name) !=
                                   SettingsNames.end() ||
                               slideLineOf(name).has_value();
            if (!known) continue;
            if (byName_.count(name) != 0) {
                faults_.add(param.line, "the parameter " + quoted(name) + " is given twice");
                continue;
            }
            byName_.emplace(name, params_.size());
            params_.push_back({std::move(name), text(param.value), param.line});
        }
    }

    const FoundParam* param(const std::string& name) const {
        const auto at = byName_.find(name);
        return at == byName_.end() ? nullptr : &params_[at->second];
    }

    void missing(std::string_view name, const std::string& meaning = {}) {
        faults_.add(scanned_.appletEndLine, "the applet ends without the parameter " +
                                                quoted(name) +
                                                (meaning.empty() ? "" : " (" + meaning + ")"));
    }

    void readSettings() {
        TAppletSettings& settings = page_.project.Settings;
        for (const std::string_view name : SettingsNames)
            if (!param(std::string(name))) missing(name);
        if (const FoundParam* p = param("# of slides")) {
            field(settings.SlideCount, p->value, SlideCountRule, p->line);
            if (const auto count = fieldText(p->value, SlideCountRule))
                slideCount_ = *tryStrToInt(*count);
        }
        if (const FoundParam* p = param("slide rates"))
            field(settings.SlideRate, p->value, SlideRateRule, p->line);
        if (const FoundParam* p = param("link")) settings.Link = cleanSingleLine(p->value);
        if (const FoundParam* p = param("f_size")) settings.FontSize = cleanSingleLine(p->value);
        if (const FoundParam* p = param("f_color")) {
            const auto& colors = FontColors();
            const auto color = std::find_if(colors.begin(), colors.end(), [&](const FontColor& c) {
                return lowerAscii(c.name) == lowerAscii(p->value);
            });
            if (color != colors.end())
                settings.FontColor = std::string(color->name);
            else
                faults_.add(p->line, "the font color " + quoted(p->value) +
                                         " is not one of the 12 font colors");
        }
        if (const FoundParam* p = param("f_style")) {
            if (const auto style = numberIn(p->value, 0, 2))
                settings.FontStyle = std::to_string(*style);
            else
                faults_.add(p->line, "the font style " + quoted(p->value) +
                                         " is not 0 (plain), 1 (bold) or 2 (italic)");
        }
        if (const FoundParam* p = param("f_speed")) {
            // A lone minus sign is where a negative speed begins: the field lets it pass.
            if (p->value == "-")
                settings.ScrollSpeed = p->value;
            else
                field(settings.ScrollSpeed, p->value, ScrollSpeedRule, p->line);
        }
        if (const FoundParam* p = param("message")) settings.Message = cleanSingleLine(p->value);
    }

    void readSlides() {
        // With a count the page does not hold, the lines of every slide are looked at, so that
        // a fault before the count's line is still the one reported.
        const int count = slideCount_ > 0 ? slideCount_ : SlideTableSize - 1;
        std::array<int, SlideTableSize + 1> effects{};
        effects.fill(-1);
        // First the effects, which say how many parameters each slide has.
        for (const FoundParam& p : params_) {
            const auto line = slideLineOf(p.name);
            if (!line || line->first > count || line->second != 1) continue;
            const std::string prefix = "slide " + std::to_string(line->first) + ": ";
            if (const auto number = numberIn(p.value, 1, EffectCount)) {
                effects[static_cast<std::size_t>(line->first)] = *number - 1;
                page_.project.SlideTable[line->first].Effect = std::to_string(*number - 1);
            } else {
                faults_.add(p.line, prefix + "the effect number " + quoted(p.value) +
                                        " is not one of Quendrix's effects (1 to 19)");
            }
        }
        for (const FoundParam& p : params_) {
            const auto line = slideLineOf(p.name);
            if (!line || line->first > count) continue;
            const auto [number, digit] = *line;
            const int effect = effects[static_cast<std::size_t>(number)];
            // The parameters that the slide's effect does not use are not part of the show.
            if (digit >= 5 && (effect < 0 || digit - 4 > effectInfo(effect).ParamCount)) continue;
            readSlideLine(page_.project.SlideTable[number], number, digit, p);
        }
        if (slideCount_ <= 0) return;
        for (int number = 1; number <= slideCount_; ++number) {
            const int effect = effects[static_cast<std::size_t>(number)];
            const int lines = 5 + (effect >= 0 ? effectInfo(effect).ParamCount : 0);
            for (int digit = 0; digit < lines; ++digit) {
                const std::string name = std::to_string(10 * (number - 1) + digit);
                if (!param(name))
                    missing(name, "the " + slideLineMeaning(digit, effect) + " of slide " +
                                      std::to_string(number));
            }
        }
    }

    void readSlideLine(TSlide& slide, int number, int digit, const FoundParam& p) {
        const std::string prefix = "slide " + std::to_string(number) + ": ";
        switch (digit) {
            case 0:
                slide.BkImage = cleanSingleLine(p.value);
                break;
            case 1:
                break;  // read first, above
            case 2:
                // The page holds the number of frames plus 2.
                if (const auto frames = numberIn(p.value, 3, 32769))
                    slide.Frames = std::to_string(*frames - 2);
                else
                    faults_.add(p.line, prefix + rangeText("frames value", p.value, 3, 32769) +
                                            " (the number of frames plus 2)");
                break;
            case 3:
                field(slide.FrameDelay, p.value, FrameDelayRule, p.line, prefix);
                break;
            case 4:
                if (const auto color = numberIn(p.value, 1, 16))
                    slide.Color = std::to_string(*color);
                else
                    faults_.add(p.line, prefix + "the color number " + quoted(p.value) +
                                            " is not one of the 16 slide colors");
                break;
            default: {
                const auto index = static_cast<std::size_t>(digit - 5);
                const FieldRule rule{effectInfo(StrToInt(slide.Effect)).Labels[index], 0,
                                     ParamMaximum[index], 5, true};
                field(slide.Params[index], p.value, rule, p.line, prefix);
            }
        }
    }

    const AppletScan& scanned_;
    OpenedPage page_;
    std::vector<FoundParam> params_;
    std::unordered_map<std::string, std::size_t> byName_;
    Faults faults_;
    int slideCount_ = 0;
};

}  // namespace

PageReadResult readPage(std::string_view bytes) {
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    const bool bom = bytes.substr(0, Bom.size()) == Bom;
    if (bom) bytes.remove_prefix(Bom.size());
    AppletScan scanned = scanForApplet(bytes);
    scanned.utf8 = scanned.utf8 || bom;
    return Reader(scanned).read();
}

PageReadResult readPageFile(const std::string& path) {
    // Not blocking: a pipe given as a page is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // Reading, a name that names nothing is the runtime's error 2, not a bad name.
        if (errno == ENOENT) return PageReadError{0, "File not found"};
        return PageReadError{0, ioErrorText(errno)};
    }
    std::string bytes;
    std::optional<PageReadError> failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        failed = PageReadError{0, ioErrorText(errno)};
    } else if (!S_ISREG(st.st_mode)) {
        failed = PageReadError{0, "it is not a file"};
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                failed = PageReadError{0, ioErrorText(errno)};
                break;
            }
            if (n == 0) break;
            if (bytes.size() + static_cast<std::size_t>(n) > PageFileSizeLimit) {
                failed = PageReadError{0, "it is larger than " +
                                              std::to_string(PageFileSizeLimit >> 20) +
                                              " MB, too large for a page"};
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    if (failed) return *failed;
    return readPage(bytes);
}

std::string pageReadErrorText(std::string_view fileName, const PageReadError& error) {
    std::string text = "Quendrix could not open the page \"" + bareFileName(fileName) + "\": ";
    if (error.line > 0) text += "line " + std::to_string(error.line) + ": ";
    return text + error.what;
}

}  // namespace quendrix
