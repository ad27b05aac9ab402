// SPDX-License-Identifier: MIT
// The program's own look: Qt's Fusion style with the few adjustments that the fixed
// rectangles of the windows need.
#pragma once

#include <QProxyStyle>

namespace quendrix {

class LookStyle : public QProxyStyle {
public:
    // Over a new Fusion style.
    LookStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// A new LookStyle; whoever sets it (the application, a widget) owns it.
QStyle* createLookStyle();

// A new style of the kind the application uses (ours, or the one the user chose), for a
// widget whose own proxy style must lie over it. The caller owns it.
QStyle* createStyleLikeApplication();

}  // namespace quendrix
