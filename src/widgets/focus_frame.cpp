// SPDX-License-Identifier: MIT
#include "widgets/focus_frame.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QWidget>

namespace quendrix {

namespace {

void ring(QPainter& painter, const QRect& rect, const QColor& colour) {
    // A pen of one device-independent pixel on the middle of the pixel row: crisp at every
    // device pixel ratio, and never outside rect.
    QPen pen(colour, 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
}

class FocusFrameWatcher : public QObject {
public:
    FocusFrameWatcher(QWidget* widget, int inset) : QObject(widget), inset_(inset) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                widget->update();
                return false;
            case QEvent::Paint: {
                if (!widget->hasFocus()) return false;
                // The widget paints first, as it would without the watcher; its painter has
                // ended when event() returns, so the ring goes over the finished picture.
                static_cast<QObject*>(widget)->event(event);
                QPainter painter(widget);
                const int inset = inset_;
                drawFocusFrame(painter, widget->rect().adjusted(inset, inset, -inset, -inset),
                               widget->palette(), true);
                return true;
            }
            default:
                return false;
        }
    }

private:
    int inset_;
};

}  // namespace

void drawFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool twoTone) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    ring(painter, rect, palette.color(QPalette::Active, QPalette::Highlight));
    if (twoTone && rect.width() > 2 && rect.height() > 2)
        ring(painter, rect.adjusted(1, 1, -1, -1),
             palette.color(QPalette::Active, QPalette::HighlightedText));
    painter.restore();
}

void showFocusFrame(QWidget* widget, int inset) {
    widget->installEventFilter(new FocusFrameWatcher(widget, inset));
}

}  // namespace quendrix
