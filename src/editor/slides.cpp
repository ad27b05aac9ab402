// Slide navigation, the parameter panel, the slide-count and alignment choices and the
// colour swatches of the Slide tab.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/number_parse.h"
#include "project/effects.h"
#include "shell/application.h"
#include "shell/handler_guard.h"
#include "shell/main_window.h"
#include "widgets/up_down.h"

namespace quendrix {

namespace {

bool isBlankEntry(const QString& text) {
    return text.isEmpty() || text == QStringLiteral(" ");
}

QString fromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const SlideColor& slideColorBySwatch(std::string_view swatch) {
    for (const SlideColor& entry : SlideColors())
        if (entry.swatch == swatch) return entry;
    throw std::logic_error("no slide colour for swatch " + std::string(swatch));
}

}  // namespace

void Tmain_window::ShowSlide(std::int8_t delta, bool collectFirst) {
    slidePage();
    Project& project = app().project;
    if (collectFirst) CollectEditor();

    // Full width, so that a step below slide 1 cannot wrap round to 255.
    const int target = static_cast<int>(project.CurrentSlide) + delta;
    if (target < 1) return;
    // Bounded by the count the last collect stored, not by what the box shows now.
    if (target > StrToInt(project.Settings.SlideCount)) return;

    project.CurrentSlide = static_cast<std::uint8_t>(target);
    TSlide& slide = project.currentSlide();

    S_effectType->setCurrentIndex(StrToInt(slide.Effect));
    // The frame handlers check the stored values and store them back into this slide.
    setTextFromCode(S_frameRate, QString::fromStdString(slide.FrameDelay));
    setTextFromCode(S_numFrames, QString::fromStdString(slide.Frames));
    setTextFromCode(S_bkImage, QString::fromStdString(slide.BkImage));
    if (const SlideColor* colour = slideColorByNumber(slide.Color))
        color_label->setText(fromView(colour->name));
    RefreshParamPanel();
    display_num->setText(QString::number(project.CurrentSlide));
}

void Tmain_window::RefreshParamPanel() {
    slidePage();
    TSlide& slide = app().project.currentSlide();
    const int effect = S_effectType->currentIndex();
    slide.Effect = std::to_string(effect);
    const TEffectInfo& info = effectInfo(effect);

    for (std::size_t i = 0; i < ParamEdits.size(); ++i) {
        if (info.Enabled[i]) {
            ParamLabels[i]->setText(fromView(info.Labels[i]));
            ParamLabels[i]->setVisible(true);
            ParamEdits[i]->setEnabled(true);
            ParamUpDowns[i]->setEnabled(true);
            setTextFromCode(ParamEdits[i], QString::fromStdString(slide.Params[i]));
        } else {
            // A field the effect does not use keeps its text; the collect still takes it.
            ParamLabels[i]->setVisible(false);
            ParamEdits[i]->setEnabled(false);
            ParamUpDowns[i]->setEnabled(false);
        }
    }
}

void Tmain_window::ExplorerButton1Click() {
    ShowSlide(-1, true);
}
void Tmain_window::ExplorerButton2Click() {
    ShowSlide(+1, true);
}

void Tmain_window::S_effectTypeChange() {
    slidePage();
    app().project.currentSlide().Effect = std::to_string(S_effectType->currentIndex());
    RefreshParamPanel();
}

void Tmain_window::CollectParams() {
    slidePage();
    TSlide& slide = app().project.currentSlide();
    for (std::size_t i = 0; i < ParamEdits.size(); ++i)
        slide.Params[i] = ParamEdits[i]->text().toStdString();
}

void Tmain_window::A_numSlides_boxChange() {
    if (isBlankEntry(A_numSlides_box->text())) return;
    // A replaced text runs this handler once more, to its end, inside the check.
    CheckRange(3, 1, 254);
    const std::int32_t count = StrToInt(A_numSlides_box->text().toStdString());
    Project& project = app().project;
    const std::uint8_t shown = project.CurrentSlide;
    // The slide is shown again from the table below: what was typed into its parameter
    // fields goes into it first, into the slide the fields belong to. Nothing else is
    // collected, so the new count still waits for the next collect.
    if (!resetting_) CollectParams();
    if (count < shown) project.CurrentSlide = 1;
    try {
        ShowSlide(0, false);
    } catch (...) {
        // The controls still show the old slide: the next collect must go into that slide,
        // not into slide 1, or slide 1 would be overwritten with another slide's values.
        project.CurrentSlide = shown;
        throw;
    }
}

void Tmain_window::A_alignment_boxChange() {
    static constexpr const char* Alignments[] = {"left", "right", "center"};
    const int index = A_alignment_box->currentIndex();
    if (index >= 0 && index < 3) app().project.Settings.Alignment = Alignments[index];
}

void Tmain_window::SlideSwatchClick(const SlideColor& entry) {
    slidePage();
    app().project.currentSlide().Color = std::string(entry.number);
    color_label->setText(fromView(entry.name));
}

void Tmain_window::Image1Click() {
    SlideSwatchClick(slideColorBySwatch("Image1"));
}
void Tmain_window::Image2Click() {
    SlideSwatchClick(slideColorBySwatch("Image2"));
}
void Tmain_window::Image3Click() {
    SlideSwatchClick(slideColorBySwatch("Image3"));
}
void Tmain_window::Image4Click() {
    SlideSwatchClick(slideColorBySwatch("Image4"));
}
void Tmain_window::Image5Click() {
    SlideSwatchClick(slideColorBySwatch("Image5"));
}
void Tmain_window::Image6Click() {
    SlideSwatchClick(slideColorBySwatch("Image6"));
}
void Tmain_window::Image7Click() {
    SlideSwatchClick(slideColorBySwatch("Image7"));
}
void Tmain_window::Image8Click() {
    SlideSwatchClick(slideColorBySwatch("Image8"));
}
void Tmain_window::Image9Click() {
    SlideSwatchClick(slideColorBySwatch("Image9"));
}
void Tmain_window::Image10Click() {
    SlideSwatchClick(slideColorBySwatch("Image10"));
}
void Tmain_window::Image11Click() {
    SlideSwatchClick(slideColorBySwatch("Image11"));
}
void Tmain_window::Image12Click() {
    SlideSwatchClick(slideColorBySwatch("Image12"));
}
void Tmain_window::Image13Click() {
    SlideSwatchClick(slideColorBySwatch("Image13"));
}
void Tmain_window::Image14Click() {
    SlideSwatchClick(slideColorBySwatch("Image14"));
}
void Tmain_window::Image15Click() {
    SlideSwatchClick(slideColorBySwatch("Image15"));
}
void Tmain_window::Image16Click() {
    SlideSwatchClick(slideColorBySwatch("Image16"));
}

}  // namespace quendrix
