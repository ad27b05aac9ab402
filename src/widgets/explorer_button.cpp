// SPDX-License-Identifier: MIT
#include "widgets/explorer_button.h"

#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

#include "widgets/caption_fit.h"
#include "widgets/focus_frame.h"
#include "widgets/keyboard_click.h"
#include "widgets/pictures.h"

namespace quendrix {

namespace {

// The buttons are small (50x40, 73x41, 72..89x25): the frame of the flat look is one pixel,
// so a margin of two leaves the rest to the picture and the caption.
constexpr int Margin = 2;
constexpr int PictureCaptionGap = 3;
constexpr int LargePicture = 20;
constexpr int SmallPicture = 16;
constexpr int SmallestFontSize = 6;

// Trailing blanks of a caption ("Copy ") take room but show nothing.
QString shownCaption(const QString& caption) {
    qsizetype end = caption.size();
    while (end > 0 && caption.at(end - 1).isSpace()) --end;
    return caption.left(end);
}

bool fits(const QFont& font, const QString& text, int width) {
    return captionWidth(font, text) <= width;
}

// The button's font, narrowed and at last made smaller until the caption fits the width.
QFont fittedFont(QFont font, const QString& text, int width) {
    if (text.isEmpty() || fits(font, text, width)) return font;
    for (int stretch = 95; stretch >= 70; stretch -= 5) {
        font.setStretch(stretch);
        if (fits(font, text, width)) return font;
    }
    for (;;) {
        if (font.pixelSize() > 0) {
            if (font.pixelSize() <= SmallestFontSize) return font;
            font.setPixelSize(font.pixelSize() - 1);
        } else {
            if (font.pointSizeF() <= SmallestFontSize) return font;
            font.setPointSizeF(font.pointSizeF() - 0.5);
        }
        if (fits(font, text, width)) return font;
    }
}

}  // namespace

ExplorerButton::ExplorerButton(const QString& caption, ButtonPicture picture,
                               Qt::ToolButtonStyle layout, QWidget* parent)
    : QToolButton(parent),
      picture_(picture),
      lively_(buttonPictureIcon(picture, true)),
      quiet_(buttonPictureIcon(picture, false)) {
    setText(caption);
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setToolButtonStyle(layout);
    setIconSize(layout == Qt::ToolButtonTextUnderIcon ? QSize(LargePicture, LargePicture)
                                                      : QSize(SmallPicture, SmallPicture));
    updatePicture();
}

QRect ExplorerButton::pictureRect() const {
    return layout().picture;
}
QRect ExplorerButton::captionRect() const {
    return layout().caption;
}
QFont ExplorerButton::captionFont() const {
    return layout().font;
}

ExplorerButton::Layout ExplorerButton::layout() const {
    const QRect area = rect().adjusted(Margin, Margin, -Margin, -Margin);
    const QString caption = shownCaption(text());
    const int lineHeight = QFontMetrics(font()).height();
    Layout result;
    const Qt::ToolButtonStyle shape =
        picture_ == ButtonPicture::None ? Qt::ToolButtonTextOnly : toolButtonStyle();

    if (shape == Qt::ToolButtonTextUnderIcon) {
        const int size =
            area.height() >= LargePicture + 1 + lineHeight ? LargePicture : SmallPicture;
        result.font = fittedFont(font(), caption, area.width());
        const int block = size + 1 + lineHeight;
        const int top = area.top() + std::max(0, (area.height() - block) / 2);
        result.picture = QRect(area.left() + (area.width() - size) / 2, top, size, size);
        result.caption = QRect(area.left(), top + size + 1, area.width(), lineHeight);
    } else if (shape == Qt::ToolButtonTextBesideIcon || shape == Qt::ToolButtonIconOnly) {
        const int size = std::min(SmallPicture, area.height());
        const bool withCaption = shape == Qt::ToolButtonTextBesideIcon && !caption.isEmpty();
        const int room = area.width() - size - (withCaption ? PictureCaptionGap : 0);
        result.font = fittedFont(font(), withCaption ? caption : QString(), room);
        const int captionWidth =
            withCaption ? QFontMetrics(result.font).horizontalAdvance(caption) : 0;
        const int block = size + (withCaption ? PictureCaptionGap + captionWidth : 0);
        const int left = area.left() + std::max(0, (area.width() - block) / 2);
        result.picture = QRect(left, area.top() + (area.height() - size) / 2, size, size);
        if (withCaption) {
            const int captionLeft = left + size + PictureCaptionGap;
            result.caption =
                QRect(captionLeft, area.top(), area.right() - captionLeft + 1, area.height());
        }
    } else {
        result.font = fittedFont(font(), caption, area.width());
        result.caption = area;
    }
    return result;
}

void ExplorerButton::keyPressEvent(QKeyEvent* event) {
    // Space is the button's own: pressed it sinks the button, released it clicks. Return and
    // Enter click at once, as they do on the desktop's push buttons.
    if (event->key() != Qt::Key_Space && isClickKey(*event)) {
        event->accept();
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void ExplorerButton::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    hovered_ = true;
    updatePicture();
}

void ExplorerButton::leaveEvent(QEvent* event) {
    QToolButton::leaveEvent(event);
    hovered_ = false;
    updatePicture();
}

void ExplorerButton::updatePicture() {
    setIcon(hovered_ ? lively_ : quiet_);
    update();
}

void ExplorerButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    // The style draws the flat look (raised under the mouse, sunk while pressed); the
    // picture and the caption are placed here, where their fit is under control.
    QStyleOptionToolButton panel;
    initStyleOption(&panel);
    panel.text.clear();
    panel.icon = QIcon();
    panel.toolButtonStyle = Qt::ToolButtonIconOnly;
    // The focus is drawn below, where it fits the small buttons at every scale; the styles
    // draw it for flat buttons differently or not at all.
    panel.state &= ~QStyle::State_HasFocus;
    painter.drawComplexControl(QStyle::CC_ToolButton, panel);

    const Layout placed = layout();
    const QPoint shift = isDown() ? QPoint(1, 1) : QPoint();
    if (!placed.picture.isEmpty()) {
        // Drawn on the first paint at the ratio of the screen the button is on, and shared
        // with every other button showing the same picture.
        const QPixmap pixmap =
            buttonPicturePixmap(picture_, std::min(placed.picture.width(), placed.picture.height()),
                                devicePixelRatioF(), hovered_ && isEnabled());
        const QSize drawn = pixmap.deviceIndependentSize().toSize();
        const QPoint origin =
            placed.picture.topLeft() + QPoint((placed.picture.width() - drawn.width()) / 2,
                                              (placed.picture.height() - drawn.height()) / 2);
        painter.drawPixmap(origin + shift, pixmap);
    }
    if (!placed.caption.isEmpty()) {
        const Qt::ToolButtonStyle shape =
            picture_ == ButtonPicture::None ? Qt::ToolButtonTextOnly : toolButtonStyle();
        int alignment = Qt::AlignCenter;
        if (shape == Qt::ToolButtonTextBesideIcon) alignment = Qt::AlignLeft | Qt::AlignVCenter;
        if (shape == Qt::ToolButtonTextUnderIcon) alignment = Qt::AlignHCenter | Qt::AlignTop;
        painter.setFont(placed.font);
        style()->drawItemText(&painter, placed.caption.translated(shift),
                              alignment | Qt::TextShowMnemonic, palette(), isEnabled(),
                              shownCaption(text()), QPalette::ButtonText);
    }
    // Inside the one-pixel frame of the flat look and outside the margin that holds the
    // picture and the caption, so the ring never covers either.
    if (hasFocus()) drawFocusFrame(painter, rect().adjusted(1, 1, -1, -1), palette());
}

}  // namespace quendrix
