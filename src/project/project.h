// SPDX-License-Identifier: MIT
// The applet project: the applet-wide settings, the table of 255 slides and the slide that
// the editor shows. Every value is text, as typed or stored by a handler.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace quendrix {

struct TAppletSettings {
    std::string Width = "1";
    std::string Height = "1";
    std::string SlideCount = "1";
    std::string SlideRate;
    std::string Link;
    std::string PageTitle;
    std::string Alignment;
    std::string Message;
    std::string ScrollSpeed = "0";
    std::string FontSize = "24";
    std::string FontColor = "White";
    std::string FontStyle = "0";

    bool operator==(const TAppletSettings&) const = default;
};

struct TSlide {
    std::string BkImage;
    std::string Effect;
    std::string Frames;
    std::string FrameDelay;
    std::string Color;
    std::array<std::string, 5> Params;  // parameters 1 to 5

    bool operator==(const TSlide&) const = default;
};

inline constexpr int SlideTableSize = 255;

// Slides numbered 1 to 255; there is no slide 0.
class TSlideTable {
public:
    TSlide& operator[](int number) { return slides_.at(index(number)); }
    const TSlide& operator[](int number) const { return slides_.at(index(number)); }

private:
    static std::size_t index(int number) {
        if (number < 1 || number > SlideTableSize) throw std::out_of_range("no such slide");
        return static_cast<std::size_t>(number - 1);
    }
    std::array<TSlide, SlideTableSize> slides_;
};

struct Project {
    TAppletSettings Settings;
    TSlideTable SlideTable;
    std::uint8_t CurrentSlide = 1;

    TSlide& currentSlide() { return SlideTable[CurrentSlide]; }
};

// The editor's values as CollectEditor reads them from the main window's controls.
struct EditorFields {
    std::string A_width_box;
    std::string A_height_box;
    std::string A_numSlides_box;
    std::string A_slideRate_box;
    std::string A_linkTo;
    std::string html_title;
    bool No_Text_Check = true;
    std::string A_text;
    std::string scroll_speedBox;
    int S_effectType = 0;
    std::array<std::string, 5> S_param;  // S_param1 to S_param5
};

// The start-up initialisation of the main window's creation: the slide count, then every
// slide's effect, frame count and colour.
void initialiseProject(Project& project);

// Copies the editor fields into the settings and the current slide.
void CollectEditor(Project& project, const EditorFields& fields);

}  // namespace quendrix
