// SPDX-License-Identifier: MIT
// A window that starts hidden builds its controls when it is first shown or one of them is
// first reached, not before the main window shows. What the program writes into them before
// that waits and is applied, in its order, right after they are built. Escape closes it, as
// its close box does, and each time it is shown the focus starts in its first control.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "widgets/built_on_demand.h"

namespace quendrix {

class OnDemandWindow : public QWidget {
    Q_OBJECT
public:
    // A window of the given frame; with an owner it is kept above that window.
    OnDemandWindow(QWidget* owner, Qt::WindowFlags frame);

    // Builds the controls on the first call.
    void buildControls();
    bool controlsBuilt() const { return controls_.built(); }
    void setVisible(bool visible) override;
    // The focus to the control it opens with, as when it is shown anew.
    void focusOpeningControl();

protected:
    // Lays out the controls and wires them; run once.
    virtual void layOutControls() = 0;
    // The control that has the focus whenever the window is shown.
    void setOpeningFocus(QWidget* control) { openingFocus_ = control; }
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Runs write at once when the controls are there, else right after they are built.
    void whenBuilt(std::function<void()> write);

private:
    BuiltOnDemand controls_;
    QPointer<QWidget> openingFocus_;
};

}  // namespace quendrix
