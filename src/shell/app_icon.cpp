// SPDX-License-Identifier: MIT
#include "shell/app_icon.h"

#include <QApplication>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace quendrix {

namespace {

// Every size drawn from the vector picture itself, so that no size is a blurred scaling of
// another, also on screens that double the pixels.
constexpr std::array<int, 7> IconSizes = {16, 24, 32, 48, 64, 128, 256};

// The picture is laid out on a 64 by 64 grid, as in data/quendrix.svg.
constexpr qreal Grid = 64.0;

QPen outline(const QColor& color) {
    // Two units wide, with the joins and ends of a vector picture.
    QPen pen(color, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(4.0);
    return pen;
}

// A rectangle with corners rounded by radius units, as the icon file's reader draws it:
// the radius as a whole percentage of the half width and of the half height, cut down.
void drawRounded(QPainter& painter, const QRectF& rect, qreal radius) {
    const auto share = [radius](qreal half) { return std::floor(100.0 * radius / half); };
    painter.drawRoundedRect(rect, share(rect.width() / 2), share(rect.height() / 2),
                            Qt::RelativeSize);
}

// A gradient across the shape it fills: from its top left corner to (x, y) of its box.
QLinearGradient across(qreal x, qreal y, const QColor& from, const QColor& to) {
    QLinearGradient gradient(0, 0, x, y);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

// Each size is drawn the first time a window system asks for it: most are never asked
// for, and drawing them all would hold up the start of the program.
class ProgramIconEngine : public QIconEngine {
public:
    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = std::min({size.width(), size.height(), IconSizes.back()});
        return side > 0 ? QSize(side, side) : QSize();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = actualSize(size, mode, state).width();
        if (side <= 0) return {};
        auto found = drawn_.find(side);
        if (found == drawn_.end()) found = drawn_.emplace(side, draw(side)).first;
        return found->second;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPixmap shown = pixmap(rect.size(), mode, state);
        painter->drawPixmap(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                    (rect.height() - shown.height()) / 2),
                            shown);
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const int side : IconSizes) sizes.append(QSize(side, side));
        return sizes;
    }

    bool isNull() override { return false; }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

private:
    static QPixmap draw(int size) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        drawProgramPicture(painter, size);
        painter.end();
        return pixmap;
    }

    std::map<int, QPixmap> drawn_;
};

}  // namespace

void drawProgramPicture(QPainter& painter, qreal side) {
    painter.save();
    painter.scale(side / Grid, side / Grid);
    // A second slide behind the first.
    painter.setPen(outline(QColor(0x3d, 0x2a, 0x73)));
    painter.setBrush(QColor(0x7a, 0x5b, 0xc7));
    drawRounded(painter, QRectF(14, 6, 44, 34), 3);
    // The slide in front: a picture frame with a landscape.
    painter.setPen(outline(QColor(0x44, 0x44, 0x44)));
    painter.setBrush(across(1, 1, QColor(0xf4, 0xf4, 0xf4), QColor(0xc9, 0xc9, 0xc9)));
    drawRounded(painter, QRectF(4, 16, 46, 36), 3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(across(0, 1, QColor(0x3b, 0x7d, 0xd8), QColor(0x1c, 0x3f, 0x86)));
    painter.drawRect(QRectF(9, 21, 36, 26));
    painter.setBrush(QColor(0xff, 0xd2, 0x3f));
    painter.drawEllipse(QPointF(36, 28), 4, 4);
    painter.setBrush(QColor(0x2e, 0x9e, 0x4f));
    painter.drawPolygon(QPolygonF{{9, 47}, {21, 33}, {29, 41}, {34, 36}, {45, 47}});
    // The play button of the test run.
    painter.setPen(outline(QColor(0x8c, 0x1f, 0x10)));
    painter.setBrush(QColor(0xe8, 0x45, 0x2c));
    painter.drawEllipse(QPointF(48, 48), 13, 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF{{44, 41}, {56, 48}, {44, 55}});
    painter.restore();
}

QIcon programIcon() {
    return QIcon(new ProgramIconEngine);
}

void applyProgramIcon() {
    QApplication::setWindowIcon(programIcon());
}

}  // namespace quendrix
