// The text font dialog's controls at their fixed places, and their wiring.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "editor/font_window.h"
#include "shell/accessibility.h"
#include "shell/control_builders.h"
#include "shell/handler_guard.h"
#include "widgets/caption_fit.h"
#include "widgets/color_swatch.h"
#include "widgets/explorer_button.h"
#include "widgets/single_line_validator.h"

namespace quendrix {

Tfont_window::Tfont_window() : QWidget(nullptr, dialogFrame()) {
    // Not kept above the main window: the dialog has no owner.
    setObjectName("font_window");
    setWindowTitle("Font Settings");
    fixAndCentre(this, 225, 252);
}

void Tfont_window::buildControls() {
    GroupBox1 = makeGroup(this, "GroupBox1", "Font Style", {10, 8, 204, 89});
    plain = placed(new QRadioButton("Plain", GroupBox1), "plain", {16, 24, 57, 17});
    italic = placed(new QRadioButton("Italic", GroupBox1), "italic", {72, 24, 57, 17});
    bold = placed(new QRadioButton("Bold", GroupBox1), "bold", {128, 24, 65, 17});
    plain->setChecked(true);
    Label2 = makeLabel(GroupBox1, "Label2", "Font Size", {40, 60, 49, 13});
    fntsize = placed(new QComboBox(GroupBox1), "fntsize", {96, 56, 49, 21});
    fntsize->setEditable(true);
    keepSingleLine(fntsize);
    // Typing "4" stores "4": the list's "48" is never filled in after what was typed.
    fntsize->setCompleter(nullptr);
    // What the user types stays typed: it never becomes an item of the list.
    fntsize->setInsertPolicy(QComboBox::NoInsert);
    fntsize->addItems(
        {"10", "11", "12", "13", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"});
    fntsize->setCurrentIndex(-1);
    fntsize->setEditText(QString());

    GroupBox2 = makeGroup(this, "GroupBox2", "Font Color", {10, 104, 204, 105});
    const auto& colors = FontColors();
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const FontColor& entry = colors[i];
        const int left = 33 + 24 * static_cast<int>(i % 6);
        const int top = i < 6 ? 22 : 49;
        auto* swatch =
            new ColorSwatch(QColor(entry.rgb.red, entry.rgb.green, entry.rgb.blue), GroupBox2);
        const QByteArray name(entry.swatch.data(), static_cast<qsizetype>(entry.swatch.size()));
        // The 17x18 square lies one pixel inside its 20x20 frame.
        placed(swatch, name.constData(), {left - 1, top - 1, 20, 20});
        Swatches[i] = swatch;
        connect(swatch, &ColorSwatch::clicked, this,
                guarded([this, &entry] { FontSwatchClick(entry); }));
    }
    Label1 = makeLabel(GroupBox2, "Label1", "Current Color", {32, 78, 65, 13});
    Edit1 = makeEdit(GroupBox2, "Edit1", "Black", {104, 75, 65, 21});
    Edit1->setReadOnly(true);

    ExplorerButton7 = makeExplorerButton(this, "ExplorerButton7", "Cancel", ButtonPicture::None,
                                         Qt::ToolButtonTextOnly, {33, 218, 72, 25});
    ExplorerButton1 = makeExplorerButton(this, "ExplorerButton1", "Ok", ButtonPicture::None,
                                         Qt::ToolButtonTextOnly, {113, 218, 72, 25});
    connect(ExplorerButton1, &ExplorerButton::clicked, this,
            guarded([this] { ExplorerButton1Click(); }));
    connect(ExplorerButton7, &ExplorerButton::clicked, this,
            guarded([this] { ExplorerButton7Click(); }));

    evenLabelFonts(this);
}

const FontWindowControls& Tfont_window::ui() {
    controls_.build([this] {
        buildControls();
        applyAccessibleNames(*this);
    });
    return *this;
}

void Tfont_window::setVisible(bool visible) {
    // Before the first show, so that the controls are laid out and painted with the window.
    if (visible) ui();
    QWidget::setVisible(visible);
}

}  // namespace quendrix
