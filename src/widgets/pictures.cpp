// SPDX-License-Identifier: MIT
#include "widgets/pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPolygonF>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace quendrix {

namespace {

// Every picture is drawn on a 16 by 16 grid and scaled to the size asked for.
constexpr qreal Grid = 16.0;

// The width is in grid units and grows with the picture: 1.0 becomes 1.25 pixels in a picture of
// 20 pixels.
QPen outline(const QColor& color, qreal width = 1.0) {
    QPen pen(color, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// top and bottom are grid coordinates, not fractions of the shape, so callers pass the vertical
// extent of what they fill. Beyond them the end colours simply continue.
QLinearGradient verticalGradient(qreal top, qreal bottom, const QColor& light, const QColor& dark) {
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0, light);
    gradient.setColorAt(1, dark);
    return gradient;
}

void drawArrow(QPainter& p, bool pointsRight) {
    QPolygonF arrow{{2, 6}, {8, 6}, {8, 2}, {14.5, 8}, {8, 14}, {8, 10}, {2, 10}};
    if (!pointsRight) {
        // Mirrors about the middle of the grid: the tip at 14.5 moves to 1.5 and the shaft's end
        // at 2 moves to 14.
        for (QPointF& point : arrow) point.setX(Grid - point.x());
    }
    p.setPen(outline(QColor(0x1e, 0x5e, 0x12)));
    p.setBrush(verticalGradient(2, 14, QColor(0x8c, 0xe0, 0x6a), QColor(0x2f, 0x96, 0x1c)));
    p.drawPolygon(arrow);
}

void drawClosedFolder(QPainter& p) {
    const QPolygonF back{{1, 3}, {6, 3}, {7.5, 4.5}, {15, 4.5}, {15, 13.5}, {1, 13.5}};
    p.setPen(outline(QColor(0x8a, 0x64, 0x10)));
    p.setBrush(QColor(0xe0, 0xaa, 0x2e));
    p.drawPolygon(back);
    // The front is painted over the lower part of the back, which leaves only the tab and a strip
    // above y = 6 in the darker colour. The pen stays the same for both.
    p.setBrush(verticalGradient(6, 13.5, QColor(0xff, 0xe4, 0x8a), QColor(0xf0, 0xc0, 0x48)));
    p.drawRect(QRectF(1, 6, 14, 7.5));
}

void drawOpenFolder(QPainter& p) {
    const QPolygonF back{{1, 3}, {6, 3}, {7.5, 4.5}, {13.5, 4.5}, {13.5, 7}, {1, 13.5}};
    p.setPen(outline(QColor(0x8a, 0x64, 0x10)));
    p.setBrush(QColor(0xe0, 0xaa, 0x2e));
    p.drawPolygon(back);
    // The slanted front shares the corner (1, 13.5) with the back, so the folder seems to open
    // from its bottom edge.
    const QPolygonF front{{4, 7}, {15.5, 7}, {12.5, 13.5}, {1, 13.5}};
    p.setBrush(verticalGradient(7, 13.5, QColor(0xff, 0xe4, 0x8a), QColor(0xf0, 0xc0, 0x48)));
    p.drawPolygon(front);
}

void drawSheet(QPainter& p, const QRectF& sheet) {
    p.setPen(outline(QColor(0x60, 0x60, 0x68)));
    p.setBrush(Qt::white);
    p.drawRect(sheet);
    p.setPen(outline(QColor(0x4a, 0x7b, 0xc8)));
    // Lines stand 2 units apart and stop more than 1 unit above the bottom edge. A sheet from 1.5
    // to 11.5 gets them at 4, 6, 8 and 10; the next, at 12, fails the test against 10.5.
    for (int line = 0; sheet.top() + 2.5 + 2 * line < sheet.bottom() - 1; ++line) {
        const qreal y = sheet.top() + 2.5 + 2 * line;
        p.drawLine(QPointF(sheet.left() + 2, y), QPointF(sheet.right() - 2, y));
    }
}

void drawCopy(QPainter& p) {
    drawSheet(p, QRectF(1.5, 1.5, 8.5, 10));
    // Drawn second, so its opaque white fill hides the overlapped corner of the first sheet.
    drawSheet(p, QRectF(6, 5, 8.5, 10));
}

void drawSave(QPainter& p) {
    QPainterPath disk;
    disk.moveTo(1.5, 1.5);
    disk.lineTo(12.5, 1.5);
    disk.lineTo(14.5, 3.5);
    disk.lineTo(14.5, 14.5);
    disk.lineTo(1.5, 14.5);
    disk.closeSubpath();
    p.setPen(outline(QColor(0x15, 0x30, 0x5f)));
    p.setBrush(verticalGradient(1.5, 14.5, QColor(0x5a, 0x8c, 0xe0), QColor(0x22, 0x4f, 0xa0)));
    p.drawPath(disk);
    p.setPen(outline(QColor(0x9a, 0xa8, 0xc0)));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 1.5, 8, 5.5));
    p.setPen(outline(QColor(0x40, 0x40, 0x48)));
    p.setBrush(QColor(0xc8, 0xcc, 0xd4));
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    // Only the brush changes; the pen of the rectangle before it still outlines this one.
    p.setBrush(QColor(0x40, 0x40, 0x48));
    p.drawRect(QRectF(9, 10.5, 1.5, 3));
}

void drawPage(QPainter& p) {
    const QPolygonF page{{2.5, 1}, {10, 1}, {13.5, 4.5}, {13.5, 15}, {2.5, 15}};
    p.setPen(outline(QColor(0x60, 0x60, 0x68)));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.setBrush(QColor(0xd8, 0xd8, 0xe0));
    // The folded corner covers the slanted edge of the page and keeps the page's outline pen.
    p.drawPolygon(QPolygonF{{10, 1}, {10, 4.5}, {13.5, 4.5}});
}

void drawMakeHtml(QPainter& p) {
    drawPage(p);
    p.setBrush(Qt::NoBrush);
    p.setPen(outline(QColor(0xd0, 0x3a, 0x20), 1.3));
    p.drawPolyline(QPolygonF{{6.5, 7}, {4.5, 9.5}, {6.5, 12}});
    p.drawPolyline(QPolygonF{{9.5, 7}, {11.5, 9.5}, {9.5, 12}});
    p.setPen(outline(QColor(0x22, 0x5a, 0xc0), 1.2));
    p.drawLine(QPointF(8.7, 6.5), QPointF(7.3, 12.5));
}

void drawTestApplet(QPainter& p) {
    p.setPen(outline(QColor(0x15, 0x5e, 0x25)));
    p.setBrush(verticalGradient(1, 15, QColor(0x7e, 0xd8, 0x86), QColor(0x1f, 0x8e, 0x35)));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(outline(QColor(0x15, 0x5e, 0x25), 0.6));
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{{6, 4.5}, {12, 8}, {6, 11.5}});
}

void drawSetDirectory(QPainter& p) {
    // The folder comes first, as the arrow is laid over it with its tip at y = 8, below the
    // front's upper edge at y = 6.
    drawClosedFolder(p);
    const QPolygonF arrow{{9.5, 0.5}, {12.5, 0.5}, {12.5, 4}, {14.5, 4},
                          {11, 8},    {7.5, 4},    {9.5, 4}};
    p.setPen(outline(QColor(0x1e, 0x5e, 0x12), 0.8));
    p.setBrush(QColor(0x3c, 0xb0, 0x28));
    p.drawPolygon(arrow);
}

void drawResetAll(QPainter& p) {
    const QColor red(0xc8, 0x30, 0x18);
    const QRectF circle(3, 3, 10, 10);
    // The arc leaves a gap at the top right, where the arrow head points into it.
    p.setPen(outline(red, 2.2));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 60 and spanning 290 ends at 350, which leaves a gap of 70 degrees.
    p.drawArc(circle, 60 * 16, 290 * 16);
    // The same 60 degrees as the start of the arc, in radians; change both together or the head
    // leaves the arc. With centre 8 and radius 5 the point is about (10.5, 3.67); the sine is
    // subtracted because y grows downwards.
    const qreal angle = std::numbers::pi / 3.0;
    const QPointF end(8 + 5 * std::cos(angle), 8 - 5 * std::sin(angle));
    p.setPen(outline(red, 0.8));
    p.setBrush(red);
    p.drawPolygon(
        QPolygonF{end + QPointF(-3.2, -2.2), end + QPointF(1.8, -3.4), end + QPointF(0.6, 1.6)});
}

void drawFont(QPainter& p) {
    QPainterPath letter;
    letter.setFillRule(Qt::OddEvenFill);
    letter.addPolygon(QPolygonF{{1.5, 13},
                                {6.5, 1.5},
                                {9.5, 1.5},
                                {14.5, 13},
                                {11.5, 13},
                                {10.4, 10.2},
                                {5.6, 10.2},
                                {4.5, 13},
                                {1.5, 13}});
    // This triangle lies wholly inside the letter's outline, so the odd-even rule leaves it
    // unfilled as the hole of the letter.
    letter.addPolygon(QPolygonF{{6.5, 8}, {9.5, 8}, {8, 4.2}, {6.5, 8}});
    p.setPen(outline(QColor(0x10, 0x24, 0x60), 0.7));
    p.setBrush(verticalGradient(1.5, 13, QColor(0x3a, 0x64, 0xc8), QColor(0x12, 0x30, 0x80)));
    p.drawPath(letter);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xd0, 0x30, 0x20));
    p.drawRect(QRectF(1.5, 14, 13, 1.5));
}

// Expects a painter already scaled to the grid, as render() prepares it.
void drawPicture(QPainter& p, ButtonPicture picture) {
    switch (picture) {
        case ButtonPicture::None:
            break;
        case ButtonPicture::Previous:
            drawArrow(p, false);
            break;
        case ButtonPicture::Next:
            drawArrow(p, true);
            break;
        case ButtonPicture::Browse:
            drawOpenFolder(p);
            break;
        case ButtonPicture::Copy:
            drawCopy(p);
            break;
        case ButtonPicture::Save:
            drawSave(p);
            break;
        case ButtonPicture::MakeHtml:
            drawMakeHtml(p);
            break;
        case ButtonPicture::TestApplet:
            drawTestApplet(p);
            break;
        case ButtonPicture::SetDirectory:
            drawSetDirectory(p);
            break;
        case ButtonPicture::ResetAll:
            drawResetAll(p);
            break;
        case ButtonPicture::Font:
            drawFont(p);
            break;
    }
}

// Runs draw on a transparent square image and returns it as a pixmap. size is in
// device-independent pixels: 16 at a ratio of 1.25 gives an image of 20 by 20 pixels.
template <typename Draw>
QPixmap render(int size, qreal devicePixelRatio, Draw draw) {
    const int pixels = static_cast<int>(std::lround(size * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so whatever draw leaves untouched must be cleared here.
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Scaled from the rounded pixel count, not from size times ratio, so the grid fills the
        // image exactly: 16 at 1.1 is 17.6, rounded to 18, and the scale is 18 / 16 = 1.125.
        painter.scale(pixels / Grid, pixels / Grid);
        draw(painter);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

// What a drawn icon shows: a button picture in one of its two forms, or a folder.
enum class Subject { LivelyPicture, QuietPicture, OpenFolder, ClosedFolder };

// Declared ahead because the two functions call each other: a quiet picture asks the cache for its
// lively form. That goes one level deep, as the lively branch does not come back to the cache.
QPixmap cachedSubject(Subject subject, ButtonPicture picture, int size, qreal devicePixelRatio);

QPixmap renderSubject(Subject subject, ButtonPicture picture, int size, qreal devicePixelRatio) {
    switch (subject) {
        case Subject::LivelyPicture:
            return renderButtonPicture(picture, size, devicePixelRatio, true);
        case Subject::QuietPicture: {
            // From the lively one, which the mouse will soon ask for anyway.
            const QPixmap lively =
                cachedSubject(Subject::LivelyPicture, picture, size, devicePixelRatio);
            QPixmap quiet = QPixmap::fromImage(quietImage(lively.toImage()));
            quiet.setDevicePixelRatio(devicePixelRatio);
            return quiet;
        }
        case Subject::OpenFolder:
            return render(size, devicePixelRatio, [](QPainter& p) { drawOpenFolder(p); });
        case Subject::ClosedFolder:
            return render(size, devicePixelRatio, [](QPainter& p) { drawClosedFolder(p); });
    }
    return {};
}

// Each picture is drawn the first time it is needed, at the pixel ratio it is needed at,
// and kept for every control that shows the same one: most of them are never seen at all
// while the program starts, and those that are share their pixels.
QPixmap cachedSubject(Subject subject, ButtonPicture picture, int size, qreal devicePixelRatio) {
    // Written as a negation so that a ratio that is not a number is refused as well; it would slip
    // through a test for <= 0.
    if (size <= 0 || !(devicePixelRatio > 0)) return {};
    // The key must name everything that changes the pixels, or two different pictures would share
    // an entry. The lively Copy picture of size 16 at ratio 1.5 is quendrix-picture:0:4:16:1.5.
    const QString key = QStringLiteral("quendrix-picture:%1:%2:%3:%4")
                            .arg(static_cast<int>(subject))
                            .arg(static_cast<int>(picture))
                            .arg(size)
                            .arg(devicePixelRatio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    pixmap = renderSubject(subject, picture, size, devicePixelRatio);
    // The cache is limited and may drop or refuse an entry, so the result is returned from the
    // local pixmap; a dropped picture is just drawn again. Null results are not stored.
    if (!pixmap.isNull()) QPixmapCache::insert(key, pixmap);
    return pixmap;
}

// An icon whose pixmaps are drawn on demand. It offers the sizes up to its largest one,
// like an icon holding pixmaps of those sizes; a request between them is drawn anew at
// that size rather than scaled.
class DrawnIconEngine : public QIconEngine {
public:
    // sizes must not be empty and must have its largest value last, since actualSize() takes the
    // last one as the upper limit.
    DrawnIconEngine(Subject subject, ButtonPicture picture, QList<int> sizes)
        : subject_(subject), picture_(picture), sizes_(std::move(sizes)) {}

    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        // The largest square that fits the request, up to the limit: with sizes 16 and 20, a
        // request of 30x18 gives 18 and one of 32x32 gives 20. An empty request gives an invalid
        // size, whose width of -1 makes cachedSubject return a null pixmap.
        const int side = std::min({size.width(), size.height(), sizes_.back()});
        return side > 0 ? QSize(side, side) : QSize();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels, as QIcon asks for it.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        const qreal ratio = scale > 0 ? scale : 1.0;
        // Back to device-independent pixels, the unit of the size limit and of the cache: 40x40 at
        // scale 2 becomes 20, drawn with 40 pixels. Fractions are cut off, so the result never
        // exceeds the request.
        const QSize logical = actualSize(
            QSize(static_cast<int>(size.width() / ratio), static_cast<int>(size.height() / ratio)),
            mode, state);
        return styled(drawn(logical.width(), ratio), mode);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize logical = actualSize(rect.size(), mode, state);
        const QPixmap pixmap = styled(drawn(logical.width(), ratio), mode);
        if (pixmap.isNull()) return;
        const QRect target(QPoint(), logical);
        // Centres the picture when the rectangle is larger than the size limit: 20 in a 24x24
        // rectangle is moved by 11 - 9 = 2 each way.
        painter->drawPixmap(target.translated(rect.center() - target.center()), pixmap);
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (const int side : sizes_) sizes.append(QSize(side, side));
        return sizes;
    }

    // No pixmap exists before the first request, so the engine states outright that it has
    // something to show.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("quendrix-drawn"); }
    // A copy needs only the three values: the drawn pixels sit in the shared cache under a key
    // made from them, not in the engine.
    QIconEngine* clone() const override { return new DrawnIconEngine(*this); }

private:
    QPixmap drawn(int size, qreal ratio) const {
        return cachedSubject(subject_, picture_, size, ratio);
    }

    // Disabled, active and selected forms come from the style, as for any icon.
    static QPixmap styled(const QPixmap& pixmap, QIcon::Mode mode) {
        // The normal form is the cached pixmap itself; other modes are generated anew on each
        // request and are not stored by cachedSubject.
        if (mode == QIcon::Normal || pixmap.isNull()) return pixmap;
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        return QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }

    Subject subject_;
    ButtonPicture picture_;
    QList<int> sizes_;
};

}  // namespace

QImage quietImage(const QImage& lively) {
    // Works on a copy with straight alpha. In the premultiplied format that render() draws in, the
    // colours would already be multiplied by the alpha and could not be changed apart from it.
    QImage quiet = lively.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < quiet.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(quiet.scanLine(y));
        for (int x = 0; x < quiet.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = qGray(pixel);
            // Moves the grey 35 percent of the way to white, in whole numbers: 0 becomes 89, 100
            // becomes 154 and 255 stays. The alpha is cut to 85 percent, so 255 becomes 216 and
            // transparent pixels stay transparent.
            const int pale = grey + (255 - grey) * 35 / 100;
            line[x] = qRgba(pale, pale, pale, qAlpha(pixel) * 85 / 100);
        }
    }
    return quiet;
}

// Draws on every call without looking in the cache; buttonPicturePixmap is the cached way to the
// same picture.
QPixmap renderButtonPicture(ButtonPicture picture, int size, qreal devicePixelRatio, bool lively) {
    if (picture == ButtonPicture::None || size <= 0) return {};
    QPixmap pixmap =
        render(size, devicePixelRatio, [picture](QPainter& p) { drawPicture(p, picture); });
    if (lively) return pixmap;
    QPixmap quiet = QPixmap::fromImage(quietImage(pixmap.toImage()));
    quiet.setDevicePixelRatio(devicePixelRatio);
    return quiet;
}

QPixmap buttonPicturePixmap(ButtonPicture picture, int size, qreal devicePixelRatio, bool lively) {
    if (picture == ButtonPicture::None) return {};
    return cachedSubject(lively ? Subject::LivelyPicture : Subject::QuietPicture, picture, size,
                         devicePixelRatio);
}

QIcon buttonPictureIcon(ButtonPicture picture, bool lively) {
    // An icon without an engine is null, while DrawnIconEngine always claims not to be, so None
    // must not get one.
    if (picture == ButtonPicture::None) return {};
    // QIcon takes ownership of the engine. The last size, 20, is the largest picture it will give.
    return QIcon(new DrawnIconEngine(lively ? Subject::LivelyPicture : Subject::QuietPicture,
                                     picture, {16, 20}));
}

QIcon folderIcon(bool open) {
    // The folder subjects ignore the picture, so a fixed None keeps one cache key per folder, size
    // and ratio. Requests above 16 still get 16.
    return QIcon(new DrawnIconEngine(open ? Subject::OpenFolder : Subject::ClosedFolder,
                                     ButtonPicture::None, {16}));
}

}  // namespace quendrix
