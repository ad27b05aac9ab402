#include "widgets/color_swatch.h"

#include <QMouseEvent>
#include <QPainter>

#include "widgets/focus_frame.h"
#include "widgets/keyboard_click.h"

namespace quendrix {

ColorSwatch::ColorSwatch(const QColor& color, QWidget* parent) : QFrame(parent), color_(color) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    resize(20, 20);
    clickOnKeys(this, [this] { click(); });
    // Over the square's edge, inside the frame: nothing around the swatch moves.
    showFocusFrame(this, 1);
}

void ColorSwatch::click() {
    if (isEnabled()) emit clicked();
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    QFrame::mousePressEvent(event);
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    // Taken, so that the release comes here too and not to the parent.
    event->accept();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && rect().contains(event->position().toPoint())) click();
}

void ColorSwatch::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRect(1, 1, 17, 18), color_);
}

}  // namespace quendrix
