// The text font dialog's handlers. The dialog only writes the project, never reads it.
#include "editor/font_window.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "shell/application.h"

namespace quendrix {

void Tfont_window::ExplorerButton1Click() {
    TAppletSettings& settings = app().project.Settings;
    settings.FontSize = fntsize->currentText().toStdString();
    settings.FontColor = Edit1->text().toStdString();
    if (bold->isChecked()) settings.FontStyle = "1";
    if (italic->isChecked()) settings.FontStyle = "2";
    if (plain->isChecked()) settings.FontStyle = "0";
    hide();
}

// What was chosen stays in the controls for the next Ok.
void Tfont_window::ExplorerButton7Click() {
    hide();
}

void Tfont_window::FontSwatchClick(const FontColor& entry) {
    Edit1->setText(QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size())));
}

}  // namespace quendrix
