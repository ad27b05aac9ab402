// Field validation: the range checks of the numeric fields, the frame handlers that store
// into the current slide at once, the scroll speed and the "No text" box.
#include <QCheckBox>
#include <QLineEdit>
#include <optional>
#include <string>

#include "platform/number_parse.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/handler_guard.h"
#include "shell/main_window.h"

namespace quendrix {

namespace {

// One space or nothing passes every check: the user may clear a field before typing anew.
bool isBlankEntry(const std::string& text) {
    return text.empty() || text == " ";
}

QString rangeMessage(std::int32_t minimum, std::int32_t maximum) {
    return QStringLiteral("You must enter a numeric value between %1 and %2")
        .arg(minimum)
        .arg(maximum);
}

void showRangeMessage(std::int32_t minimum, std::int32_t maximum) {
    services().boxes->message(QString::fromUtf8(Application::Title),
                              rangeMessage(minimum, maximum));
}

constexpr std::int32_t ScrollSpeedMinimum = -999;
constexpr std::int32_t ScrollSpeedMaximum = 999;

}  // namespace

void Tmain_window::CheckRange(std::uint8_t fieldNumber, std::uint8_t minimum,
                              std::int32_t maximum) {
    slidePage();  // the field may lie on the page "Slide "
    QLineEdit* field = RangeEdits.at(static_cast<std::size_t>(fieldNumber) - 1);
    const std::string text = field->text().toStdString();
    if (isBlankEntry(text)) return;

    const std::int32_t lowest = minimum;
    const std::optional<std::int32_t> value = tryStrToInt(text);
    // The message comes while the offending text is still in the field; the replacement
    // runs the field's handler once more, and that run passes.
    if (!value || *value < lowest) {
        showRangeMessage(lowest, maximum);
        setTextFromCode(field, QString::number(lowest));
    } else if (*value > maximum) {
        showRangeMessage(lowest, maximum);
        setTextFromCode(field, QString::number(maximum));
    }
}

void Tmain_window::A_width_boxChange() {
    CheckRange(1, 1, 32767);
}
void Tmain_window::A_height_boxChange() {
    CheckRange(2, 1, 32767);
}
void Tmain_window::A_slideRate_boxChange() {
    CheckRange(4, 1, 32767);
}
void Tmain_window::S_param1Change() {
    CheckRange(5, 0, 1000);
}
void Tmain_window::S_param2Change() {
    CheckRange(6, 0, 1000);
}
void Tmain_window::S_param3Change() {
    CheckRange(7, 0, 1000);
}
void Tmain_window::S_param4Change() {
    CheckRange(8, 0, 1000);
}
void Tmain_window::S_param5Change() {
    CheckRange(9, 0, 32767);
}

void Tmain_window::S_frameRateChange() {
    slidePage();
    CheckRange(10, 0, 32767);
    app().project.currentSlide().FrameDelay = S_frameRate->text().toStdString();
}

void Tmain_window::S_numFramesChange() {
    slidePage();
    CheckRange(11, 1, 32767);
    app().project.currentSlide().Frames = S_numFrames->text().toStdString();
}

void Tmain_window::scroll_speedBoxChange() {
    const std::string text = scroll_speedBox->text().toStdString();
    // A lone minus sign is where a negative speed begins.
    if (isBlankEntry(text) || text == "-") return;

    TAppletSettings& settings = app().project.Settings;
    const std::optional<std::int32_t> value = tryStrToInt(text);
    if (!value) {
        showRangeMessage(ScrollSpeedMinimum, ScrollSpeedMaximum);
        setTextFromCode(scroll_speedBox, QStringLiteral("0"));
        settings.ScrollSpeed = std::string("0");
        return;
    }
    settings.ScrollSpeed = text;
    // The nested run stores the limit, so the out-of-range text does not stay in the model.
    if (*value < ScrollSpeedMinimum) {
        showRangeMessage(ScrollSpeedMinimum, ScrollSpeedMaximum);
        setTextFromCode(scroll_speedBox, QString::number(ScrollSpeedMinimum));
    } else if (*value > ScrollSpeedMaximum) {
        showRangeMessage(ScrollSpeedMinimum, ScrollSpeedMaximum);
        setTextFromCode(scroll_speedBox, QString::number(ScrollSpeedMaximum));
    }
}

void Tmain_window::No_Text_CheckClick() {
    if (No_Text_Check->isChecked()) app().project.Settings.Message.clear();
}

}  // namespace quendrix
