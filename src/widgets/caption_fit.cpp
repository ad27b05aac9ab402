#include "widgets/caption_fit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <algorithm>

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

bool fits(const QFont& font, const QStringList& captions, int width, int height) {
    if (height > 0 && !inkFitsHeight(font, QString::fromLatin1(TallAndDeepLetters), height))
        return false;
    return std::all_of(captions.begin(), captions.end(), [&](const QString& caption) {
        return captionWidth(font, caption) <= width &&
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

QFont fontFittingCaptions(const QFont& font, const QStringList& captions, int width, int height) {
    if (fits(font, captions, width, height)) return font;
    QFont smaller = font;
    for (int size = pixelSizeOf(font) - 1; size >= SmallestPixelSize; --size) {
        smaller.setPixelSize(size);
        if (fits(smaller, captions, width, height)) return smaller;
    }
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
