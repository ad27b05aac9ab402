// SPDX-License-Identifier: MIT
// Collecting the fields, moving between slides, showing a slide, the parameter panel, the
// alignment and effect choices and the colour swatches.
#include "edit/editor.h"

#include "platform/number_parse.h"
#include "project/effects.h"

namespace quendrix {

void Editor::startProject() {
    initialiseProject(project_);
}

void Editor::startSlidePanel() {
    view_.setIndex(Field::Effect, 0);
    refreshParamPanel();
}

void Editor::collect() {
    EditorFields fields;
    fields.A_width_box = view_.text(Field::AppletWidth);
    fields.A_height_box = view_.text(Field::AppletHeight);
    fields.A_numSlides_box = view_.text(Field::SlideCount);
    fields.A_slideRate_box = view_.text(Field::SlideRate);
    fields.A_linkTo = view_.text(Field::LinkTarget);
    fields.html_title = view_.text(Field::PageTitle);
    fields.No_Text_Check = view_.checked(Field::NoText);
    fields.A_text = view_.text(Field::MessageText);
    fields.scroll_speedBox = view_.text(Field::ScrollSpeed);
    fields.S_effectType = view_.index(Field::Effect);
    for (std::size_t i = 0; i < ParamCount; ++i) fields.S_param[i] = view_.text(paramField(i));
    CollectEditor(project_, fields);
}

void Editor::collectParams() {
    TSlide& slide = project_.currentSlide();
    for (std::size_t i = 0; i < ParamCount; ++i) slide.Params[i] = view_.text(paramField(i));
}

void Editor::showSlide(int delta, bool collectFirst) {
    if (collectFirst) collect();

    const int target = static_cast<int>(project_.CurrentSlide) + delta;
    if (target < 1) return;
    // Bounded by the count the last collect stored, not by what the field shows now.
    if (target > StrToInt(project_.Settings.SlideCount)) return;

    project_.CurrentSlide = static_cast<std::uint8_t>(target);
    TSlide& slide = project_.currentSlide();

    view_.setIndex(Field::Effect, StrToInt(slide.Effect));
    // The frame fields' rules check the stored values and store them back into this slide.
    // Each text is handed over as a copy: the rule it runs writes the slide's own.
    view_.setText(Field::FrameDelay, std::string(slide.FrameDelay));
    view_.setText(Field::FrameCount, std::string(slide.Frames));
    view_.setText(Field::BackgroundImage, std::string(slide.BkImage));
    if (const SlideColor* colour = slideColorByNumber(slide.Color))
        view_.setText(Field::ColourName, std::string(colour->name));
    refreshParamPanel();
    view_.setCaption(Field::SlideNumber, std::to_string(project_.CurrentSlide));
}

void Editor::refreshParamPanel() {
    TSlide& slide = project_.currentSlide();
    const int effect = view_.index(Field::Effect);
    slide.Effect = std::to_string(effect);
    const TEffectInfo& info = effectInfo(effect);

    // The panel follows the flags alone; the entry's parameter count plays no part here.
    for (std::size_t i = 0; i < ParamCount; ++i) {
        if (info.Enabled[i]) {
            view_.setCaption(paramCaption(i), std::string(info.Labels[i]));
            view_.setShown(paramCaption(i), true);
            view_.setEnabled(paramField(i), true);
            view_.setEnabled(paramSpinner(i), true);
            view_.setText(paramField(i), std::string(slide.Params[i]));
        } else {
            // A field the effect does not use keeps its text; the collect still takes it.
            view_.setShown(paramCaption(i), false);
            view_.setEnabled(paramField(i), false);
            view_.setEnabled(paramSpinner(i), false);
        }
    }
}

void Editor::effectChosen() {
    project_.currentSlide().Effect = std::to_string(view_.index(Field::Effect));
    refreshParamPanel();
}

void Editor::alignmentChosen() {
    static constexpr const char* Alignments[] = {"left", "right", "center"};
    const int index = view_.index(Field::Alignment);
    // With no item chosen the stored alignment stays.
    if (index >= 0 && index < 3) project_.Settings.Alignment = Alignments[index];
}

void Editor::chooseColour(const SlideColor& colour) {
    project_.currentSlide().Color = std::string(colour.number);
    view_.setText(Field::ColourName, std::string(colour.name));
}

}  // namespace quendrix
