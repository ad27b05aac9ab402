// Reset All: every slide and most applet settings back to their reset values, and the
// editor showing slide 1.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "platform/number_parse.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/handler_guard.h"
#include "shell/main_window.h"

namespace quendrix {

class ResettingScope {
public:
    explicit ResettingScope(Tmain_window& window) : window_(window) { window_.resetting_ = true; }
    ~ResettingScope() { window_.resetting_ = false; }
    ResettingScope(const ResettingScope&) = delete;
    ResettingScope& operator=(const ResettingScope&) = delete;

private:
    Tmain_window& window_;
};

void Tmain_window::ResetAll() {
    slidePage();
    if (!services().boxes->question(QStringLiteral("Information"),
                                    QStringLiteral("Are you sure you want to reset all values?")))
        return;

    // The fields' parameters would otherwise go back into the shown slide when the count
    // is set below and undo its reset.
    const ResettingScope resetting(*this);
    Project& project = app().project;
    for (int number = 1; number <= SlideTableSize; ++number) {
        TSlide& slide = project.SlideTable[number];
        slide.BkImage.clear();
        slide.Effect = "1";
        slide.Frames = "1";
        slide.FrameDelay = "0";
        slide.Color = "1";
        slide.Params.fill("1");
    }

    // The page title and the font settings are the user's and survive a reset.
    TAppletSettings& settings = project.Settings;
    settings.SlideCount = "1";
    settings.Width = "1";
    settings.Height = "1";
    settings.SlideRate = "1";
    settings.Link.clear();
    settings.Alignment.clear();
    settings.Message.clear();

    A_alignment_box->setCurrentIndex(-1);

    // Each text that changes runs its field's handler, which checks it (and, for the
    // count, shows slide 1 again).
    setTextFromCode(A_width_box, QString::fromStdString(settings.Width));
    setTextFromCode(A_height_box, QString::fromStdString(settings.Height));
    setTextFromCode(A_numSlides_box, QString::fromStdString(settings.SlideCount));
    setTextFromCode(A_slideRate_box, QString::fromStdString(settings.SlideRate));
    setTextFromCode(html_title, QStringLiteral("Quendrix"));
    setTextFromCode(A_linkTo, QString::fromStdString(settings.Link));
    setTextFromCode(scroll_speedBox, QStringLiteral("0"));
    setTextFromCode(A_text, QString());

    setCheckedFromCode(No_Text_Check, true);
    color_label->setText(QStringLiteral("Black"));

    if (StrToInt(A_numSlides_box->text().toStdString()) < project.CurrentSlide)
        project.CurrentSlide = 1;
    ShowSlide(0, false);
}

void Tmain_window::ExplorerButton8Click() {
    ResetAll();
}

}  // namespace quendrix
