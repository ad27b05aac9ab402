// SPDX-License-Identifier: MIT
#include "project/colors.h"

namespace quendrix {

namespace {

// The tables are laid out as tables.
// clang-format off
constexpr std::array<SlideColor, 16> Slide = {{
    {"1", "Black", "Image2", {0, 0, 0}},
    {"2", "Purple", "Image11", {102, 0, 102}},
    {"3", "Navy", "Image9", {0, 0, 102}},
    {"4", "Maroon", "Image8", {102, 0, 0}},
    {"5", "Green", "Image6", {0, 102, 0}},
    {"6", "Gray", "Image5", {102, 102, 102}},
    {"7", "Aqua", "Image1", {0, 255, 255}},
    {"8", "Yellow", "Image16", {255, 255, 0}},
    {"9", "Teal", "Image14", {0, 102, 102}},
    {"10", "Fuchsia", "Image4", {255, 0, 255}},
    {"11", "Blue", "Image3", {0, 0, 255}},
    {"12", "Red", "Image12", {255, 0, 0}},
    {"13", "Olive", "Image10", {102, 102, 0}},
    {"14", "Silver", "Image13", {204, 204, 204}},
    {"15", "Lime", "Image7", {0, 255, 0}},
    {"16", "White", "Image15", {255, 255, 255}},
}};

// The swatch comes first here, ahead of the name. Swatch names are not unique across the two
// tables: Image11 is Purple for slides but Blue here, so a swatch must be looked up in the table
// it belongs to.
constexpr std::array<FontColor, 12> Font = {{
    {"Image25", "Black", {0, 0, 0}},
    {"Image18", "Orange", {255, 128, 0}},
    {"Image24", "Yellow", {255, 255, 0}},
    {"Image23", "Cyan", {0, 255, 255}},
    {"Image21", "Green", {0, 102, 0}},
    {"Image22", "Gray", {102, 102, 102}},
    {"Image14", "LightPink", {255, 153, 255}},
    {"Image17", "Pink", {255, 0, 255}},
    {"Image11", "Blue", {0, 0, 255}},
    {"Image9", "Red", {255, 0, 0}},
    {"Image4", "White", {255, 255, 255}},
    {"Image1", "lightGray", {204, 204, 204}},
}};

}  // namespace
// clang-format on

const std::array<SlideColor, 16>& SlideColors() {
    return Slide;
}
const std::array<FontColor, 12>& FontColors() {
    return Font;
}

// The result points into the constant table, so it stays valid for the whole run and is not to be
// freed. The caller must check for null.
const SlideColor* slideColorByNumber(std::string_view number) {
    // Numbers are compared as text: "10" finds Fuchsia, while "01" finds nothing. Iterating by
    // reference matters, since the address of a loop copy would dangle once returned.
    for (const auto& entry : Slide)
        if (entry.number == number) return &entry;
    return nullptr;
}

}  // namespace quendrix
