// SPDX-License-Identifier: MIT
#include "editor/font_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "widgets/accessible_names.h"
#include "widgets/caption_fit.h"
#include "widgets/color_swatch.h"
#include "widgets/control_builders.h"
#include "widgets/explorer_button.h"
#include "widgets/handler_guard.h"
#include "widgets/single_line_validator.h"
#include "widgets/swatch_grid.h"

namespace quendrix {

// Edits the font size, style and colour through controls that layOutControls creates; the
// constructor sets only the window's name, title and size, so the control pointers stay null until
// then. A swatch click changes nothing but the colour name field, and accept copies the controls
// into the project's settings. showProjectFont goes the other way, handing its work to whenBuilt
// because it needs the controls. The project is held by reference and must outlive the window.
FontWindow::FontWindow(Project& project)
    : OnDemandWindow(nullptr, dialogFrame()), project_(project) {
    setObjectName("font_window");
    setWindowTitle("Font Settings");
    fixAndCentre(this, 225, 252);
}

void FontWindow::layOutControls() {
    styleGroup = makeGroup(this, "GroupBox1", "Font Style", {10, 8, 204, 89});
    plainRadio = placed(new QRadioButton("Plain", styleGroup), "plain", {16, 24, 57, 17});
    italicRadio = placed(new QRadioButton("Italic", styleGroup), "italic", {72, 24, 57, 17});
    boldRadio = placed(new QRadioButton("Bold", styleGroup), "bold", {128, 24, 65, 17});
    plainRadio->setChecked(true);
    sizeLabel = makeLabel(styleGroup, "Label2", "Font Size", {40, 60, 49, 13});
    sizeBox = placed(new QComboBox(styleGroup), "fntsize", {96, 56, 49, 21});
    sizeBox->setEditable(true);
    keepSingleLine(sizeBox);
    // Typing "4" stores "4": the list's "48" is never filled in after what was typed.
    sizeBox->setCompleter(nullptr);
    // What the user types stays typed: it never becomes an item of the list.
    sizeBox->setInsertPolicy(QComboBox::NoInsert);
    sizeBox->addItems(
        {"10", "11", "12", "13", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"});
    // Filling an empty combo box selects its first item, so without this the box would open at
    // "10".
    sizeBox->setCurrentIndex(-1);
    sizeBox->setEditText(QString());

    colourGroup = makeGroup(this, "GroupBox2", "Font Color", {10, 104, 204, 105});
    const auto& colours = FontColors();
    // Six swatches to a row: index 7 gives column 1, so x is 33 + 24 = 57 and y is 49. The
    // swatches array has twelve places, so the list must not hold more.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const FontColor& colour = colours[i];
        swatches[i] = makeSwatch(colourGroup, colour.swatch, colour.rgb,
                                 33 + 24 * static_cast<int>(i % 6), i < 6 ? 22 : 49);
        // The handler keeps a reference to the list's element, not a copy, so that element must
        // outlive the connection.
        connect(swatches[i], &ColorSwatch::clicked, this,
                guarded([this, &colour] { chooseColour(colour); }));
    }
    colourLabel = makeLabel(colourGroup, "Label1", "Current Color", {32, 78, 65, 13});
    colourNameEdit = makeEdit(colourGroup, "Edit1", "Black", {104, 75, 65, 21});
    colourNameEdit->setReadOnly(true);

    cancelButton = makeExplorerButton(this, "ExplorerButton7", "Cancel", ButtonPicture::None,
                                      Qt::ToolButtonTextOnly, {33, 218, 72, 25});
    okButton = makeExplorerButton(this, "ExplorerButton1", "Ok", ButtonPicture::None,
                                  Qt::ToolButtonTextOnly, {113, 218, 72, 25});
    // The 6 must match the row length used to place the swatches above.
    arrangeSwatchGrid(QList<QWidget*>(swatches.begin(), swatches.end()), 6);
    setOpeningFocus(sizeBox);
    connect(okButton, &ExplorerButton::clicked, this, guarded([this] { accept(); }));
    connect(cancelButton, &ExplorerButton::clicked, this, guarded([this] { cancel(); }));

    evenLabelFonts(this);
    nameControls();
}

void FontWindow::nameControls() {
    nameWindow(this, {{sizeBox, sizeLabel}, {colourNameEdit, colourLabel}}, {});
    std::vector<SwatchName> names;
    for (const FontColor& colour : FontColors()) names.emplace_back(colour.swatch, colour.name);
    nameSwatches(this, names);
}

void FontWindow::accept() {
    TAppletSettings& settings = project_.Settings;
    // The box's text is read, not its selected item, so a size missing from the list, such as
    // "15", is stored too.
    settings.FontSize = sizeBox->currentText().toStdString();
    settings.FontColor = colourNameEdit->text().toStdString();
    // showProjectFont reads these same codes back, so both must change together.
    if (boldRadio->isChecked()) settings.FontStyle = "1";
    if (italicRadio->isChecked()) settings.FontStyle = "2";
    if (plainRadio->isChecked()) settings.FontStyle = "0";
    hide();
}

void FontWindow::showProjectFont() {
    const TAppletSettings settings = project_.Settings;
    // The settings are captured by value, so the lambda shows them as they were at this call,
    // whenever it runs.
    whenBuilt([this, settings] {
        const QString size = QString::fromStdString(settings.FontSize);
        // A size not in the list gives -1, which empties the box; the next line then puts the text
        // in, so it must come second.
        sizeBox->setCurrentIndex(sizeBox->findText(size));
        sizeBox->setEditText(size);
        colourNameEdit->setText(QString::fromStdString(settings.FontColor));
        // Exactly one of the three conditions holds, and an unknown or empty style falls to plain.
        // Checking one button clears its siblings.
        boldRadio->setChecked(settings.FontStyle == "1");
        italicRadio->setChecked(settings.FontStyle == "2");
        plainRadio->setChecked(settings.FontStyle != "1" && settings.FontStyle != "2");
    });
}

void FontWindow::cancel() {
    hide();
}

void FontWindow::chooseColour(const FontColor& colour) {
    colourNameEdit->setText(
        QString::fromUtf8(colour.name.data(), static_cast<qsizetype>(colour.name.size())));
}

}  // namespace quendrix
