// SPDX-License-Identifier: MIT
// Fitting captions into their rectangles: the font is the largest size, at most its own, at
// which every caption is inside the width and its ink inside the height, whichever of the
// two decides, in every installed desktop font of the look tests.
#include "widgets/caption_fit.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace quendrix {
namespace {

// The same question answered the slow way: every size from the font's own down, measured.
bool fitsAt(const QFont& font, const QStringList& captions, int width, int height) {
    const QFontMetricsF metrics(font);
    // The letters that reach highest and lowest count for the height whatever the captions.
    const QString tallAndDeep = QStringLiteral("bdfhklAgjpqy");
    QStringList measured = captions;
    measured << tallAndDeep;
    for (const QString& caption : measured) {
        if (height > 0) {
            const qreal baseline =
                (height - (metrics.ascent() + metrics.descent())) / 2 + metrics.ascent();
            const QRectF ink = metrics.tightBoundingRect(caption.trimmed());
            if (baseline + ink.top() < -0.25 || baseline + ink.bottom() > height + 0.25)
                return false;
        }
        if (caption != tallAndDeep && captionWidth(font, caption) > width) return false;
    }
    return true;
}

int largestFittingSize(QFont font, const QStringList& captions, int width, int height) {
    for (int size = font.pixelSize(); size > 7; --size) {
        font.setPixelSize(size);
        if (fitsAt(font, captions, width, height)) return size;
    }
    return 7;
}

TEST(CaptionFit, TakesTheLargestSizeAtWhichEveryCaptionFits) {
    struct Case {
        QStringList captions;
        int width;
        int height;
    };
    const std::vector<Case> cases = {
        {{"Number of Slides"}, 81, 13},  // the width decides
        {{"Applet Width"}, 81, 13},      // the height, in fonts with deep descenders
        {{"Applet Width"}, 81, 0},       // fits as it is
        {{"Text Scroll Speed"}, 84, 13},
        {{"Number of Slides"}, 84, 0},  // with full hinting: 10 px, though 11 px is 95 wide
        {{"Background Image"}, 97, 0},
        {{"If the Applet is clicked go to page:"}, 241, 13},
        {{" Working Directory"}, 100, 13},  // the leading blank counts, the shown part
        {{"Linear", "Number of Frames", "Frames per second"}, 88, 13},  // one list, one size
        {{"Current Slide Info Displayed"}, 120, 0},  // far too wide: down to the floor
        // Too wide at the largest size whose height fits, and below it.
        {{"Current Slide Info Displayed"}, 120, 13},
        {{"Current Slide Info Displayed", "Applet Width"}, 150, 13},
        {{"Slide"}, 60, 9},  // too low at every size
    };
    int families = 0;
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Noto Sans"}) {
        if (!QFontDatabase::families().contains(QString::fromLatin1(family))) continue;
        ++families;
        for (const int own : {11, 14}) {
            QFont font(QString::fromLatin1(family));
            font.setPixelSize(own);
            for (const Case& c : cases) {
                SCOPED_TRACE(QStringLiteral("%1 %2px \"%3\" in %4x%5")
                                 .arg(family)
                                 .arg(own)
                                 .arg(c.captions.join("|"))
                                 .arg(c.width)
                                 .arg(c.height)
                                 .toStdString());
                EXPECT_EQ(fontFittingCaptions(font, c.captions, c.width, c.height).pixelSize(),
                          largestFittingSize(font, c.captions, c.width, c.height));
            }
        }
    }
    EXPECT_GT(families, 0) << "no font of the look tests is installed (scripts/setup)";
}

// Rooms exactly as wide as a caption at each smaller size: the size at which it just fits
// is never passed over, nor one above it at which rounding makes it fit too.
TEST(CaptionFit, ARoomJustAsWideAsTheCaptionAtASmallerSize) {
    int tried = 0;
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Noto Sans"}) {
        if (!QFontDatabase::families().contains(QString::fromLatin1(family))) continue;
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(14);
        for (const QString& caption : {QStringLiteral("Effect"), QStringLiteral("Number of Slides"),
                                       QStringLiteral("If the Applet is clicked go to page:")}) {
            for (int size = 13; size > 7; --size) {
                QFont smaller = font;
                smaller.setPixelSize(size);
                const int room = captionWidth(smaller, caption);
                for (const int height : {0, 17}) {
                    SCOPED_TRACE(QStringLiteral("%1 \"%2\" in %3x%4 (its width at %5 px)")
                                     .arg(family, caption)
                                     .arg(room)
                                     .arg(height)
                                     .arg(size)
                                     .toStdString());
                    const int chosen =
                        fontFittingCaptions(font, {caption}, room, height).pixelSize();
                    EXPECT_EQ(chosen, largestFittingSize(font, {caption}, room, height));
                    if (height == 0) {
                        EXPECT_GE(chosen, size);
                    }
                    ++tried;
                }
            }
        }
    }
    EXPECT_GT(tried, 0) << "no font of the look tests is installed (scripts/setup)";
}

}  // namespace
}  // namespace quendrix
