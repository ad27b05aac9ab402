// SPDX-License-Identifier: MIT
#include "widgets/on_demand_window.h"

#include <QKeyEvent>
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

void OnDemandWindow::keyPressEvent(QKeyEvent* event) {
    // What a control leaves of the key reaches its window: a list or a field takes no
    // Escape of its own, an open drop-down list keeps it.
    if (event->key() == Qt::Key_Escape &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OnDemandWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) focusOpeningControl();
}

void OnDemandWindow::focusOpeningControl() {
    if (openingFocus_) openingFocus_->setFocus(Qt::OtherFocusReason);
}

void OnDemandWindow::whenBuilt(std::function<void()> write) {
    controls_.write(std::move(write));
}

}  // namespace quendrix
