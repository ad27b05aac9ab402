// SPDX-License-Identifier: MIT
#include "widgets/on_demand_window.h"

#include <utility>

namespace quendrix {

OnDemandWindow::OnDemandWindow(QWidget* owner, Qt::WindowFlags frame) : QWidget(owner, frame) {}

void OnDemandWindow::buildControls() {
    controls_.build([this] { layOutControls(); });
}

void OnDemandWindow::setVisible(bool visible) {
    // Before the first show, so that the controls are laid out and painted with the window.
    if (visible) buildControls();
    QWidget::setVisible(visible);
}

void OnDemandWindow::whenBuilt(std::function<void()> write) {
    controls_.write(std::move(write));
}

}  // namespace quendrix
