// SPDX-License-Identifier: MIT
// The change rules of the editing fields: the range checks, the frame fields that store into
// the current slide at once, the scroll speed, and the "No text" box.
#include <optional>

#include "edit/editor.h"
#include "platform/number_parse.h"

namespace quendrix {

namespace {

// One space or nothing passes every check: the user may clear a field before typing anew.
bool isBlankEntry(const std::string& text) {
    return text.empty() || text == " ";
}

struct RangeRule {
    Field field;
    std::int32_t minimum;
    std::int32_t maximum;
};

// The fields that are only held to their ranges. The fifth parameter reaches further than
// the other four.
constexpr RangeRule PlainRanges[] = {
    {Field::AppletWidth, 1, 32767}, {Field::AppletHeight, 1, 32767}, {Field::SlideRate, 1, 32767},
    {Field::Param1, 0, 1000},       {Field::Param2, 0, 1000},        {Field::Param3, 0, 1000},
    {Field::Param4, 0, 1000},       {Field::Param5, 0, 32767},
};

constexpr std::int32_t SlideCountMinimum = 1;
constexpr std::int32_t SlideCountMaximum = 254;
constexpr std::int32_t FrameDelayMinimum = 0;
constexpr std::int32_t FrameCountMinimum = 1;
constexpr std::int32_t FrameMaximum = 32767;
constexpr std::int32_t ScrollSpeedMinimum = -999;
constexpr std::int32_t ScrollSpeedMaximum = 999;

}  // namespace

std::string rangeMessage(std::int32_t minimum, std::int32_t maximum) {
    return "You must enter a numeric value between " + std::to_string(minimum) + " and " +
           std::to_string(maximum);
}

void Editor::textChanged(Field field) {
    for (const RangeRule& rule : PlainRanges) {
        if (rule.field == field) {
            checkRange(field, rule.minimum, rule.maximum);
            return;
        }
    }
    switch (field) {
        case Field::SlideCount:
            slideCountChanged();
            break;
        case Field::FrameDelay:
            frameFieldChanged(field, FrameDelayMinimum, &TSlide::FrameDelay);
            break;
        case Field::FrameCount:
            frameFieldChanged(field, FrameCountMinimum, &TSlide::Frames);
            break;
        case Field::ScrollSpeed:
            scrollSpeedChanged();
            break;
        default:
            break;  // a field whose text is taken by the collect or by another handler
    }
}

void Editor::checkRange(Field field, std::int32_t minimum, std::int32_t maximum) {
    const std::string text = view_.text(field);
    if (isBlankEntry(text)) return;

    const std::optional<std::int32_t> value = tryStrToInt(text);
    // The message comes while the offending text is still in the field; the replacement
    // runs the field's rule once more, inside setText, and that run passes.
    if (!value || *value < minimum) {
        view_.showMessage(rangeMessage(minimum, maximum));
        view_.setText(field, std::to_string(minimum));
    } else if (*value > maximum) {
        view_.showMessage(rangeMessage(minimum, maximum));
        view_.setText(field, std::to_string(maximum));
    }
}

void Editor::frameFieldChanged(Field field, std::int32_t minimum, std::string TSlide::*stored) {
    checkRange(field, minimum, FrameMaximum);
    // Whatever the field holds after the check, a blank too.
    project_.currentSlide().*stored = view_.text(field);
}

void Editor::scrollSpeedChanged() {
    const std::string text = view_.text(Field::ScrollSpeed);
    // A lone minus sign is where a negative speed begins.
    if (isBlankEntry(text) || text == "-") return;

    TAppletSettings& settings = project_.Settings;
    const std::optional<std::int32_t> value = tryStrToInt(text);
    if (!value) {
        view_.showMessage(rangeMessage(ScrollSpeedMinimum, ScrollSpeedMaximum));
        view_.setText(Field::ScrollSpeed, "0");
        settings.ScrollSpeed = "0";
        return;
    }
    settings.ScrollSpeed = text;
    // The nested run stores the limit, so the out-of-range text does not stay in the model.
    if (*value < ScrollSpeedMinimum) {
        view_.showMessage(rangeMessage(ScrollSpeedMinimum, ScrollSpeedMaximum));
        view_.setText(Field::ScrollSpeed, std::to_string(ScrollSpeedMinimum));
    } else if (*value > ScrollSpeedMaximum) {
        view_.showMessage(rangeMessage(ScrollSpeedMinimum, ScrollSpeedMaximum));
        view_.setText(Field::ScrollSpeed, std::to_string(ScrollSpeedMaximum));
    }
}

void Editor::checkedChanged(Field field) {
    if (field == Field::NoText && view_.checked(Field::NoText)) project_.Settings.Message.clear();
}

void Editor::slideCountChanged() {
    if (isBlankEntry(view_.text(Field::SlideCount))) return;
    // A replaced text runs this rule once more, to its end, inside the check.
    checkRange(Field::SlideCount, SlideCountMinimum, SlideCountMaximum);
    const std::int32_t count = StrToInt(view_.text(Field::SlideCount));
    const std::uint8_t shown = project_.CurrentSlide;
    // The slide is shown again from the table below: what was typed into its parameter
    // fields goes into it first, into the slide the fields belong to. Nothing else is
    // collected, so the new count still waits for the next collect.
    if (!resetting_) collectParams();
    if (count < shown) project_.CurrentSlide = 1;
    try {
        showSlide(0, false);
    } catch (...) {
        // The fields still show the old slide: the next collect must go into that slide,
        // not into slide 1, or slide 1 would be overwritten with another slide's values.
        project_.CurrentSlide = shown;
        throw;
    }
}

}  // namespace quendrix
