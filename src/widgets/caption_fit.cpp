// SPDX-License-Identifier: MIT
#include "widgets/caption_fit.h"

#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QList>
#include <algorithm>
#include <utility>
#include <vector>

namespace quendrix {

namespace {

// Below this a caption is no longer readable; a caption that needs less is a layout fault.
constexpr int SmallestPixelSize = 7;

int pixelSizeOf(const QFont& font) {
    if (font.pixelSize() > 0) return font.pixelSize();
    return std::max(1, QFontMetrics(font).height() * 3 / 4 + 1);
}

// A quarter of a pixel of ink past an edge is too faint to show as cut.
constexpr qreal InkTolerance = 0.25;

QString shownPart(const QString& caption) {
    qsizetype end = caption.size();
    while (end > 0 && caption.at(end - 1).isSpace()) --end;
    return caption.left(end);
}

// Whether the caption's ink stays inside height when its line is centred in it, as a label
// and a button centre it. The line's own height may be more: it holds room for accents and
// deep descenders that a caption need not have.
bool inkFitsHeight(const QFont& font, const QString& caption, int height) {
    const QString shown = shownPart(caption);
    if (shown.isEmpty()) return true;
    const QFontMetricsF metrics(font);
    const qreal baseline = (height - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
    const QRectF ink = metrics.tightBoundingRect(shown);
    return baseline + ink.top() >= -InkTolerance &&
           baseline + ink.bottom() <= height + InkTolerance;
}

// The letters that reach highest and lowest: every caption of one height is measured with
// them too, so that labels side by side get one size whatever letters each happens to have.
constexpr const char* TallAndDeepLetters = "bdfhklAgjpqy";

// The measurements depend on the font and the screen only, which stay as they are while
// the program runs: what was measured once is not measured again. The key is the font's
// own description with the rectangle and the captions.
QString measureKey(const QFont& font, int width, int height, const QStringList& captions) {
    return font.key() + QLatin1Char('\x1e') + QString::number(width) + QLatin1Char('x') +
           QString::number(height) + QLatin1Char('\x1e') + captions.join(QLatin1Char('\x1f'));
}

bool tallAndDeepFit(const QFont& font, int height) {
    static QHash<QString, bool> measured;
    const QString key = measureKey(font, 0, height, {});
    const auto found = measured.constFind(key);
    if (found != measured.constEnd()) return *found;
    const bool fit = inkFitsHeight(font, QString::fromLatin1(TallAndDeepLetters), height);
    measured.insert(key, fit);
    return fit;
}

int measuredWidth(const QFont& font, const QString& caption);

bool fits(const QFont& font, const QStringList& captions, int width, int height) {
    if (height > 0 && !tallAndDeepFit(font, height)) return false;
    return std::all_of(captions.begin(), captions.end(), [&](const QString& caption) {
        return measuredWidth(font, caption) <= width &&
               (height <= 0 || inkFitsHeight(font, caption, height));
    });
}

}  // namespace

int captionWidth(const QFont& font, const QString& caption) {
    const QString shown = shownPart(caption);
    if (shown.isEmpty()) return 0;
    const QFontMetrics metrics(font);
    const QRect ink = metrics.boundingRect(shown);
    return std::max({metrics.horizontalAdvance(shown), ink.right() + 1, ink.width()});
}

namespace {

QHash<QString, int>& measuredWidths() {
    static QHash<QString, int> measured;
    return measured;
}

// A caption's width in a font, measured once: a caption measured at one size both decides
// whether it fits there and rules out the smaller sizes at which it is certainly too wide.
int measuredWidth(const QFont& font, const QString& caption) {
    QHash<QString, int>& measured = measuredWidths();
    const QString key = measureKey(font, 0, 0, {caption});
    const auto found = measured.constFind(key);
    if (found != measured.constEnd()) return *found;
    return *measured.insert(key, captionWidth(font, caption));
}

// The caption's width in the font if it has been measured, else -1.
int widthIfMeasured(const QFont& font, const QString& caption) {
    return measuredWidths().value(measureKey(font, 0, 0, {caption}), -1);
}

// Whether a caption of `glyphs` characters, measured width wide at size measuredAt, is
// certainly too wide for room at the given size. Text widths grow with the size of the font
// in proportion but for the rounding of every glyph's advance to whole pixels, which the
// font's hinting may do at each size: half a pixel a glyph at either size, and a pixel for
// the ink.
bool certainlyTooWide(int measured, qsizetype glyphs, int measuredAt, int size, int room) {
    const qreal estimate = qreal(measured) * size / measuredAt;
    return estimate - qreal(glyphs) - 1 > room;
}

// What the widths measured so far say about the smaller sizes: a caption measured at a
// larger size that is certainly too wide at a smaller one rules that one out.
class WidthBound {
public:
    WidthBound(const QStringList& captions, int room) : captions_(captions), room_(room) {}

    // Takes the captions' widths in the font: those measured already and, when measureRest,
    // the others too.
    void learn(const QFont& font, bool measureRest) {
        const int at = pixelSizeOf(font);
        for (const QString& caption : captions_) {
            const int width =
                measureRest ? measuredWidth(font, caption) : widthIfMeasured(font, caption);
            if (width >= 0) known_.push_back({width, shownPart(caption).size(), at});
        }
    }

    bool certainlyTooWideAt(int size) const {
        return std::any_of(known_.begin(), known_.end(), [&](const Measured& m) {
            return certainlyTooWide(m.width, m.glyphs, m.at, size, room_);
        });
    }

private:
    struct Measured {
        int width;
        qsizetype glyphs;
        int at;
    };
    const QStringList& captions_;
    int room_;
    std::vector<Measured> known_;
};

// The pixel size at which the captions fit, or 0 where they fit the font as it is: the
// largest size that fits, tried from the font's own size down, as if every size were
// measured. Two checks pass over a size without measuring a caption in it: the letters
// that reach highest and lowest, which decide the height for every caption alike and are
// measured once per size; and the widths measured at a larger size, which show a caption
// certainly too wide. At the font's own size, where its height lets them fit, every caption
// is measured for the bound: the font is loaded there already, and a smaller size is not.
// Where the height decides, a caption is measured only at the size it gets. What this saves
// shows in BENCHMARKS.md's row "Instructions until the whole first frame, offscreen".
int fittingPixelSize(const QFont& font, const QStringList& captions, int width, int height) {
    if (fits(font, captions, width, height)) return 0;
    const int own = pixelSizeOf(font);
    const int largest = own - 1;
    if (largest < SmallestPixelSize) return 0;
    WidthBound bound(captions, width);
    bound.learn(font, height <= 0 || tallAndDeepFit(font, height));
    QFont smaller = font;
    for (int size = largest; size > SmallestPixelSize; --size) {
        if (bound.certainlyTooWideAt(size)) continue;
        smaller.setPixelSize(size);
        if (height > 0 && !tallAndDeepFit(smaller, height)) continue;
        if (fits(smaller, captions, width, height)) return size;
        bound.learn(smaller, false);
    }
    return SmallestPixelSize;
}

}  // namespace

QFont fontFittingCaptions(const QFont& font, const QStringList& captions, int width, int height) {
    static QHash<QString, int> fitted;
    const QString key = measureKey(font, width, height, captions);
    auto found = fitted.constFind(key);
    if (found == fitted.constEnd())
        found = fitted.insert(key, fittingPixelSize(font, captions, width, height));
    if (*found <= 0) return font;
    QFont smaller = font;
    smaller.setPixelSize(*found);
    return smaller;
}

void fitLabelCaptions(QLabel* label, const QStringList& later, int room) {
    QStringList captions = later;
    captions.prepend(label->text());
    // The whole line, with its ascenders and descenders, stays inside the label too.
    const QFont fitted = fontFittingCaptions(label->font(), captions,
                                             room > 0 ? room : label->width(), label->height());
    if (fitted != label->font()) label->setFont(fitted);
}

void evenLabelFonts(QWidget* root) {
    QList<QWidget*> parents = root->findChildren<QWidget*>();
    parents.prepend(root);
    for (QWidget* parent : parents) {
        const QList<QLabel*> labels = parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        if (labels.size() < 2) continue;
        int smallest = pixelSizeOf(labels.first()->font());
        for (const QLabel* label : labels)
            smallest = std::min(smallest, pixelSizeOf(label->font()));
        for (QLabel* label : labels) {
            if (pixelSizeOf(label->font()) == smallest) continue;
            QFont font = label->font();
            font.setPixelSize(smallest);
            label->setFont(font);
        }
    }
}

}  // namespace quendrix
