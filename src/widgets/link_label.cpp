/*
 * Turns a left press and a left release inside the label into the clicked signal: pressed_ carries
 * the state from one event to the other, and click() is the one place that emits.
 */
#include "widgets/link_label.h"

#include <QMouseEvent>

namespace quendrix {

LinkLabel::LinkLabel(QWidget* parent, Qt::WindowFlags flags) : QLabel(parent, flags) {
    setCursor(Qt::PointingHandCursor);
}

LinkLabel::LinkLabel(const QString& text, QWidget* parent, Qt::WindowFlags flags)
    : QLabel(text, parent, flags) {
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::click() {
    if (isEnabled()) emit clicked();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    // Taken, so that the release comes here too and not to the parent.
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const bool wasPressed = pressed_;
    // Cleared wherever the release lands, so a press dragged off the label is forgotten and cannot
    // pair with a later release.
    pressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint())) click();
}

}  // namespace quendrix
