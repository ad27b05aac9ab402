// The text font dialog: size, style and colour of the scrolling text. It never reads the
// project; its controls keep what the user left in them.
#pragma once

#include <QWidget>
#include <array>

#include "project/colors.h"
#include "shell/built_on_demand.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quendrix {

class ColorSwatch;
class ExplorerButton;

struct FontWindowControls {
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* plain = nullptr;
    QRadioButton* italic = nullptr;
    QRadioButton* bold = nullptr;
    QLabel* Label2 = nullptr;
    QComboBox* fntsize = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    // In the order of FontColors(): Image25, Image18, Image24, Image23, Image21, Image22,
    // Image14, Image17, Image11, Image9, Image4, Image1.
    std::array<ColorSwatch*, 12> Swatches{};
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    ExplorerButton* ExplorerButton7 = nullptr;  // "Cancel"
    ExplorerButton* ExplorerButton1 = nullptr;  // "Ok"
};

class Tfont_window : public QWidget, private FontWindowControls {
    Q_OBJECT
public:
    Tfont_window();

    // The controls, built on the first call (the dialog starts hidden).
    const FontWindowControls& ui();
    void setVisible(bool visible) override;

    void ExplorerButton1Click();  // Ok
    void ExplorerButton7Click();  // Cancel
    // A swatch click with its colour table entry (Image25Click ... Image1Click).
    void FontSwatchClick(const FontColor& entry);

private:
    void buildControls();
    BuiltOnDemand controls_;
};

}  // namespace quendrix
