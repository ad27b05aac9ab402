// SPDX-License-Identifier: MIT
// The program's icon: drawn in every size a desktop asks for, the same picture as the
// desktop's icon file, and the icon of every window once applied.
#include "shell/app_icon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QWidget>

namespace quendrix {
namespace {

TEST(ProgramIcon, HoldsEverySizeDrawnSharp) {
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size)));
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        // The corner outside the slides stays clear; the play button sits at the lower
        // right, red, in every size.
        EXPECT_EQ(qAlpha(image.pixel(0, size - 1)), 0);
        const QColor button = image.pixelColor(size * 39 / 64, size * 48 / 64);
        EXPECT_GT(button.red(), 180);
        EXPECT_LT(button.green(), 120);
    }
}

// The icon the program draws and the icon file the desktop shows (in menus, in the file
// manager) are one picture, pixel for pixel, in every size, as the toolkit's own reader of
// icon files draws that file.
TEST(ProgramIcon, IsThePictureOfTheDesktopIconFile) {
    QSvgRenderer file(QStringLiteral(QUENDRIX_SOURCE_DIR "/data/quendrix.svg"));
    ASSERT_TRUE(file.isValid());
    const QIcon icon = programIcon();
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        QImage expected(size, size, QImage::Format_ARGB32_Premultiplied);
        expected.fill(Qt::transparent);
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            file.render(&painter, QRectF(0, 0, size, size));
        }
        const QImage drawn =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(expected.format());
        EXPECT_EQ(drawn, expected);
    }
}

TEST(ProgramIcon, BecomesTheIconOfEveryWindow) {
    const QIcon before = QApplication::windowIcon();
    applyProgramIcon();
    const QWidget window;
    EXPECT_EQ(window.windowIcon().availableSizes(), programIcon().availableSizes());
    EXPECT_EQ(window.windowIcon().pixmap(32).toImage(), programIcon().pixmap(32).toImage());
    QApplication::setWindowIcon(before);
}

}  // namespace
}  // namespace quendrix
