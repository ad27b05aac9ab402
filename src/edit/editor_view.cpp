// SPDX-License-Identifier: MIT
#include "edit/editor_view.h"

#include <array>

namespace quendrix {

namespace {

// Indexed by the number of the Field enumerator, so the order must follow the enum: SlideNumber is
// 10 and finds "display_num". A missing last entry still compiles and leaves an empty name.
constexpr std::array<std::string_view, FieldCount> ControlNames = {
    "A_width_box",
    "A_height_box",
    "A_numSlides_box",
    "A_slideRate_box",
    "A_linkTo",
    "html_title",
    "A_alignment_box",
    "No_Text_Check",
    "scroll_speedBox",
    "A_text",
    "display_num",
    "S_frameRate",
    "S_numFrames",
    "S_bkImage",
    "S_effectType",
    "S_param1",
    "S_param2",
    "S_param3",
    "S_param4",
    "S_param5",
    "Param_Label1",
    "Param_label2",
    "Param_Label3",
    "Param_Label4",
    "Param_Label5",
    "ud5",
    "ud1",
    "ud4",
    "ud2",
    "ud3",
    "color_label",
};

}  // namespace

std::string_view controlName(Field field) {
    // A number past the table throws std::out_of_range: paramSpinner(6) is 25 + 6 = 31, one past
    // the last index, 30.
    return ControlNames.at(static_cast<std::size_t>(field));
}

}  // namespace quendrix
