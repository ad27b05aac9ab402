// SPDX-License-Identifier: MIT
#include "widgets/clickable_label.h"

#include <QMouseEvent>

namespace quendrix {

ClickableLabel::ClickableLabel(QWidget* parent) : QLabel(parent) {}

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickableLabel::click() {
    if (isEnabled()) emit clicked();
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    // Taken, so that the release comes here too and not to the parent.
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint())) click();
}

}  // namespace quendrix
