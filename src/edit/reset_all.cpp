// SPDX-License-Identifier: MIT
// Reset All: every slide and most applet settings back to their reset values, and the
// editor showing slide 1.
#include "edit/editor.h"
#include "edit/raised_flag.h"
#include "platform/number_parse.h"

namespace quendrix {

void Editor::resetAll() {
    // The page "Slide " is reached before any slide is reset: a page that is built on first
    // reach gets its start (which stores the first effect into the shown slide) now, not
    // in the middle of the reset, where it would undo the shown slide's reset effect.
    view_.index(Field::Effect);
    if (!view_.ask("Information", "Are you sure you want to reset all values?")) return;

    // The fields' parameters would otherwise go back into the shown slide when the count
    // is set below and undo its reset.
    const RaisedFlag resetting(resetting_);
    for (int number = 1; number <= SlideTableSize; ++number) {
        TSlide& slide = project_.SlideTable[number];
        slide.BkImage.clear();
        slide.Effect = "1";
        slide.Frames = "1";
        slide.FrameDelay = "0";
        slide.Color = "1";
        slide.Params.fill("1");
    }

    // The page title and the font settings are the user's and survive a reset.
    TAppletSettings& settings = project_.Settings;
    settings.SlideCount = "1";
    settings.Width = "1";
    settings.Height = "1";
    settings.SlideRate = "1";
    settings.Link.clear();
    settings.Alignment.clear();
    settings.Message.clear();

    view_.setIndex(Field::Alignment, -1);

    // Each text that changes runs its field's rule, which checks it (and, for the count,
    // shows slide 1 again).
    view_.setText(Field::AppletWidth, std::string(settings.Width));
    view_.setText(Field::AppletHeight, std::string(settings.Height));
    view_.setText(Field::SlideCount, std::string(settings.SlideCount));
    view_.setText(Field::SlideRate, std::string(settings.SlideRate));
    view_.setText(Field::PageTitle, "Quendrix");
    view_.setText(Field::LinkTarget, std::string(settings.Link));
    view_.setText(Field::ScrollSpeed, "0");
    view_.setText(Field::MessageText, "");

    view_.setChecked(Field::NoText, true);
    view_.setText(Field::ColourName, "Black");

    if (StrToInt(view_.text(Field::SlideCount)) < project_.CurrentSlide) project_.CurrentSlide = 1;
    showSlide(0, false);
}

}  // namespace quendrix
