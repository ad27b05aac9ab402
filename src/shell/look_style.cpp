#include "shell/look_style.h"

#include <qdrawutil.h>

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace quendrix {

namespace {

// The frame picture that Fusion stretches around every group box, with its fixed corners.
constexpr const char* GroupBoxFramePicture =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr QMargins GroupBoxFrameCorners(6, 6, 6, 6);
// Fusion's gap above a group box frame, below the title.
constexpr int GroupBoxTopMargin = 3;

// Read as the picture it is: asked by its file name, Qt would first try every picture
// plugin on it, loading each with the libraries it needs.
QPixmap readGroupBoxFrame() {
    QFile file(QString::fromLatin1(GroupBoxFramePicture));
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

}  // namespace

LookStyle::LookStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void LookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameStatusBarItem) {
        // Each panel of the status bar is one lowered field, as the layout draws it.
        const QRect frame = option->rect.adjusted(0, 0, -1, -1);
        painter->save();
        painter->setPen(option->palette.color(QPalette::Dark));
        painter->drawLine(frame.topLeft(), frame.topRight());
        painter->drawLine(frame.topLeft(), frame.bottomLeft());
        painter->setPen(option->palette.color(QPalette::Light));
        painter->drawLine(frame.bottomLeft(), frame.bottomRight());
        painter->drawLine(frame.topRight(), frame.bottomRight());
        painter->restore();
        return;
    }
    if (element == PE_FrameGroupBox) {
        // As Fusion draws it, from the same picture.
        if (drawsGroupBoxFramesItself()) {
            const auto* group = qobject_cast<const QGroupBox*>(widget);
            int top = GroupBoxTopMargin;
            if (group == nullptr || group->isCheckable() || !group->title().isEmpty())
                top += std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                                option->fontMetrics.height());
            qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), GroupBoxFrameCorners,
                              groupBoxFrame_);
            return;
        }
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool LookStyle::drawsGroupBoxFramesItself() const {
    if (groupBoxFrame_.isNull()) groupBoxFrame_ = readGroupBoxFrame();
    return !groupBoxFrame_.isNull();
}

QStyle* createLookStyle() {
    return new LookStyle;
}

QStyle* createStyleLikeApplication() {
    const QStyle* current = QApplication::style();
    // Other proxies of the program (the menu bar's) may lie over the style the look chose.
    while (current != nullptr && dynamic_cast<const LookStyle*>(current) == nullptr) {
        const auto* proxy = qobject_cast<const QProxyStyle*>(current);
        if (proxy == nullptr) break;
        current = proxy->baseStyle();
    }
    if (current == nullptr || dynamic_cast<const LookStyle*>(current) != nullptr)
        return createLookStyle();
    return QStyleFactory::create(current->name());
}

}  // namespace quendrix
