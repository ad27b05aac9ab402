// SPDX-License-Identifier: MIT
// The colour tables: the 16 slide background colours, held by number, and the 12 colours
// of the scrolling text, held by name.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quendrix {

struct Rgb {
    std::uint8_t red, green, blue;
};

struct SlideColor {
    std::string_view number;  // as held in a slide's Color
    std::string_view name;    // as color_label shows it
    std::string_view swatch;  // the swatch control on the Slide tab
    Rgb rgb;
};

struct FontColor {
    std::string_view swatch;  // the swatch control of the font dialog
    std::string_view name;    // as put into the dialog's colour box
    Rgb rgb;
};

const std::array<SlideColor, 16>& SlideColors();
const std::array<FontColor, 12>& FontColors();

// The entry whose number is exactly this text, or none.
const SlideColor* slideColorByNumber(std::string_view number);

}  // namespace quendrix
