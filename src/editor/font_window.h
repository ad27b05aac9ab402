// SPDX-License-Identifier: MIT
// The text font dialog: size, style and colour of the scrolling text. It writes the project
// and reads it only when a page is opened; otherwise its controls keep what the user left
// in them.
#pragma once

#include <array>

#include "project/colors.h"
#include "project/project.h"
#include "widgets/on_demand_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quendrix {

class ColorSwatch;
class ExplorerButton;

class FontWindow : public OnDemandWindow {
    Q_OBJECT
public:
    // No owner: the dialog is not kept above the main window.
    explicit FontWindow(Project& project);
    // An opened page's font into the controls, so that the next Ok keeps it.
    void showProjectFont();

private:
    void layOutControls() override;
    void nameControls();

    // Ok: the chosen size, colour and style into the settings.
    void accept();
    // What was chosen stays in the controls for the next Ok.
    void cancel();
    void chooseColour(const FontColor& colour);

    Project& project_;

    QGroupBox* styleGroup = nullptr;
    QRadioButton* plainRadio = nullptr;
    QRadioButton* italicRadio = nullptr;
    QRadioButton* boldRadio = nullptr;
    QLabel* sizeLabel = nullptr;
    QComboBox* sizeBox = nullptr;
    QGroupBox* colourGroup = nullptr;
    // In the order of FontColors().
    std::array<ColorSwatch*, 12> swatches{};
    QLabel* colourLabel = nullptr;
    QLineEdit* colourNameEdit = nullptr;
    ExplorerButton* cancelButton = nullptr;
    ExplorerButton* okButton = nullptr;
};

}  // namespace quendrix
