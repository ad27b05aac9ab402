// SPDX-License-Identifier: MIT
// The program's own controls worked from the keyboard, with real focus and key presses: the
// flat buttons and the colour swatches take the focus by Tab, show it with a ring that
// covers nothing of theirs, at scale 1 and 2 and in light and dark palettes, click with
// Space and Enter, and the arrow keys move between the swatches of a grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "widgets/color_swatch.h"
#include "widgets/explorer_button.h"
#include "widgets/focus_frame.h"
#include "widgets/keyboard_click.h"
#include "widgets/swatch_grid.h"

namespace quendrix {
namespace {

// A shown, active window, so that focus and key presses reach its controls as a user's do.
struct ActiveWindow {
    // Controls made with this window as parent belong to it and are deleted with it, so the tests
    // that create them with new never delete them.
    QWidget window;
    ActiveWindow() { window.resize(400, 200); }
    void show() {
        window.show();
        // Giving the focus to a child of an inactive window only notes it for later. hasFocus()
        // stays false until the window is active.
        QApplication::setActiveWindow(&window);
        // ASSERT_TRUE returns from the function it stands in, so it needs a void one. On failure
        // it leaves show() only, and the calling test runs on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

// Each setColor() without a colour group fills the role in the active, inactive and disabled
// groups alike, so a lookup in any group gives the same colour. Roles not set here keep their
// default.
QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    dark.setColor(QPalette::Highlight, QColor(80, 160, 255));
    dark.setColor(QPalette::HighlightedText, QColor(0, 0, 0));
    return dark;
}

// The widget as painted at the device pixel ratio, in device pixels.
QImage painted(QWidget& widget, qreal ratio) {
    // The pixmap is sized in device pixels: a button of 73 by 41 at ratio 2 needs 146 by 82.
    QPixmap pixmap(widget.size() * ratio);
    // Must be set before rendering, so that the widget's own coordinates are scaled up to fill the
    // larger pixmap.
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap has undefined contents. A known fill keeps pixels the widget leaves alone equal
    // between two renderings.
    pixmap.fill(Qt::transparent);
    widget.render(&pixmap);
    // One fixed format without premultiplied alpha makes pixel values from two images directly
    // comparable.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every device pixel of the one-pixel ring along the inside of rect (device-independent).
std::vector<QPoint> ringPixels(const QRect& rect, qreal ratio) {
    std::vector<QPoint> pixels;
    // The right and bottom edges are scaled as the start of the next pixel, less one, since
    // QRect's edges are inclusive. QRect(1, 1, 18, 18) at ratio 2 gives 2 to 37, which is 36
    // device pixels; scaling right() itself would give 36 and lose one.
    const QRect device(
        QPoint(qRound(rect.left() * ratio), qRound(rect.top() * ratio)),
        QPoint(qRound((rect.right() + 1) * ratio) - 1, qRound((rect.bottom() + 1) * ratio) - 1));
    const int thick = qRound(ratio);
    // The sides run over the full length in both directions, so corner pixels are listed more than
    // once. That does no harm to callers that only compare colours.
    for (int x = device.left(); x <= device.right(); ++x)
        for (int t = 0; t < thick; ++t) {
            pixels.emplace_back(x, device.top() + t);
            pixels.emplace_back(x, device.bottom() - t);
        }
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int t = 0; t < thick; ++t) {
            pixels.emplace_back(device.left() + t, y);
            pixels.emplace_back(device.right() - t, y);
        }
    return pixels;
}

// ---- The flat buttons ----

class ButtonKeys : public ::testing::Test {
protected:
    // Declared first, because members are built in this order and the buttons below take its
    // window as their parent.
    ActiveWindow active;
    ExplorerButton* button = new ExplorerButton("Make HTML", ButtonPicture::MakeHtml,
                                                Qt::ToolButtonTextUnderIcon, &active.window);
    ExplorerButton* other = new ExplorerButton("Test Applet", ButtonPicture::TestApplet,
                                               Qt::ToolButtonTextUnderIcon, &active.window);
    // The spy connects to the button, so it has to be declared after it.
    QSignalSpy clicks{button, &QToolButton::clicked};

    void SetUp() override {
        // The two buttons lie one above the other without overlapping: 16 to 56 and 64 to 104 down
        // the window.
        button->setGeometry(8, 16, 73, 41);
        other->setGeometry(8, 64, 73, 41);
        // Comes last, since children that exist when a window is first shown become visible with
        // it.
        active.show();
    }
};

TEST_F(ButtonKeys, TabReachesTheButtonButAMouseClickLeavesTheFocus) {
    EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
    other->setFocus(Qt::TabFocusReason);
    // The click goes straight to the button while the other one holds the focus. It must count as
    // a click and still not move the focus.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(other->hasFocus());
    // The window holds just these two controls and this one was made last, so Tab wraps round to
    // the first.
    QTest::keyClick(other, Qt::Key_Tab);
    EXPECT_TRUE(button->hasFocus());
}

TEST_F(ButtonKeys, SpaceReturnAndEnterClick) {
    button->setFocus(Qt::TabFocusReason);
    // Space clicks when let go, as a push button does; held, the button shows pressed.
    QTest::keyPress(button, Qt::Key_Space);
    EXPECT_TRUE(button->isDown());
    EXPECT_EQ(clicks.count(), 0);
    QTest::keyRelease(button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
    // The count is never cleared, so each expectation adds one to the one before.
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 2);
    // The keypad's Enter arrives with KeypadModifier set. A check for modifiers has to let this
    // one pass while it refuses Control.
    QTest::keyClick(button, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(ButtonKeys, NoClickFromOtherKeysARepeatOrWhileDisabled) {
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(button, Qt::Key_A);
    // The last argument marks the event as an auto-repeat, which QTest::keyClick has no way to ask
    // for, so the event is built by hand.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
    QApplication::sendEvent(button, &repeat);
    EXPECT_EQ(clicks.count(), 0);
    button->setEnabled(false);
    // Disabling takes the focus away too, so the key is sent to the button by name and the count
    // stays at zero for that reason as well.
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
}

struct FrameCase {
    // Becomes the end of the test's name, so it has to be unique and hold only letters, digits and
    // underscores.
    const char* name;
    qreal ratio;
    bool dark;
};

// GoogleTest finds this by the argument's type, so it must stay in the namespace of FrameCase.
// Without it a failure would print the case as raw bytes.
void PrintTo(const FrameCase& c, std::ostream* out) {
    *out << c.name;
}

class ButtonFocusFrame : public ButtonKeys, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ButtonFocusFrame, IsARingInsideTheFrameThatCoversNeitherPictureNorCaption) {
    const FrameCase& c = GetParam();
    // The window is already shown by now. Its children take over the new palette because they have
    // none of their own.
    if (c.dark) active.window.setPalette(darkPalette());
    // Moves the focus off the button first, so that the picture taken next shows it without a
    // ring.
    other->setFocus(Qt::TabFocusReason);
    const QImage before = painted(*button, c.ratio);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = painted(*button, c.ratio);

    const QColor highlight = button->palette().color(QPalette::Active, QPalette::Highlight);
    // The ring is one pixel in from the edge. At ratio 2 that is device columns 2 and 3 on the
    // left and 142 and 143 on the right of a 146 pixel image.
    for (const QPoint pixel : ringPixels(button->rect().adjusted(1, 1, -1, -1), c.ratio))
        ASSERT_EQ(focused.pixelColor(pixel), highlight) << pixel.x() << "," << pixel.y();
    // The ring stands out from the window it lies on.
    const QColor window = button->palette().color(QPalette::Window);
    // A grey has hue -1, so against a grey window the hue term is nearly the highlight's whole
    // hue. In the dark palette lightness alone gives about 127, well over 40.
    EXPECT_GT(std::abs(highlight.lightness() - window.lightness()) +
                  std::abs(highlight.hue() - window.hue()),
              40);
    // Outside the ring nothing changes: the outermost pixel row, the picture and the caption.
    const int inner = qRound(2 * c.ratio);
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x) {
            const bool outer = x < qRound(c.ratio) || y < qRound(c.ratio) ||
                               x >= focused.width() - qRound(c.ratio) ||
                               y >= focused.height() - qRound(c.ratio);
            const bool inside = x >= inner && y >= inner && x < focused.width() - inner &&
                                y < focused.height() - inner;
            if (outer || inside) {
                ASSERT_EQ(focused.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            }
        }
    // The pixel comparison would miss a picture that merely reached under the ring, so the
    // rectangles are checked too.
    EXPECT_TRUE(button->rect().adjusted(2, 2, -2, -2).contains(button->pictureRect()));
    EXPECT_TRUE(button->rect().adjusted(2, 2, -2, -2).contains(button->captionRect()));
}

INSTANTIATE_TEST_SUITE_P(Looks, ButtonFocusFrame,
                         ::testing::Values(FrameCase{"light_scale1", 1.0, false},
                                           FrameCase{"light_scale2", 2.0, false},
                                           FrameCase{"dark_scale1", 1.0, true},
                                           FrameCase{"dark_scale2", 2.0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The colour swatches ----

class SwatchKeys : public ::testing::Test {
protected:
    ActiveWindow active;
    std::vector<ColorSwatch*> swatches;
    // The same pointers in the same order as swatches, in the list type that arrangeSwatchGrid()
    // is called with.
    QList<QWidget*> cells;

    // Two rows of eight, as on the page "Slide ".
    void SetUp() override {
        for (int i = 0; i < 16; ++i) {
            auto* swatch = new ColorSwatch(QColor::fromHsv(i * 20, 255, 200), &active.window);
            // Number 9, for example, is the second of the lower row and lands at x 56, y 48.
            swatch->move(32 + 24 * (i % 8), i < 8 ? 21 : 48);
            swatches.push_back(swatch);
            cells.append(swatch);
        }
        // Eight is the length of a row, which is what makes Down lead from swatch 3 to swatch 11.
        arrangeSwatchGrid(cells, 8);
        active.show();
    }
    // Gives the index of the swatch with the focus, or -1 when none has it, so a lost focus fails
    // a comparison with any index.
    int focused() const {
        for (std::size_t i = 0; i < swatches.size(); ++i)
            if (swatches[i]->hasFocus()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(SwatchKeys, SpaceAndEnterChooseTheFocusedSwatch) {
    QSignalSpy clicks(swatches[5], &ColorSwatch::clicked);
    EXPECT_EQ(swatches[5]->focusPolicy(), Qt::TabFocus);
    swatches[5]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(swatches[5], Qt::Key_Space);
    QTest::keyClick(swatches[5], Qt::Key_Return);
    QTest::keyClick(swatches[5], Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(clicks.count(), 3);
    // Neither Shift with Space nor a key on a disabled swatch may add to the three clicks; the one
    // check below covers both.
    QTest::keyClick(swatches[5], Qt::Key_Space, Qt::ShiftModifier);
    swatches[5]->setEnabled(false);
    QTest::keyClick(swatches[5], Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(SwatchKeys, TabGoesThroughTheSwatchesInReadingOrder) {
    swatches[0]->setFocus(Qt::TabFocusReason);
    for (int i = 1; i < 16; ++i) {
        // The key goes to whatever has the focus now, so one wrong step would spoil all later
        // ones. The ASSERT below stops at the first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(focused(), i);
    }
}

TEST_F(SwatchKeys, ArrowsMoveTheFocusWithoutChoosing) {
    struct Move {
        int from;
        Qt::Key key;
        int to;
    };
    // Left and Right run on across the end of a row, as from 7 to 8, but stop at 0 and 15. Up and
    // Down keep the column and stay put where there is no further row, as 11 does on Down.
    const Move moves[] = {
        {0, Qt::Key_Right, 1}, {7, Qt::Key_Right, 8},   {8, Qt::Key_Left, 7},
        {0, Qt::Key_Left, 0},  {15, Qt::Key_Right, 15}, {3, Qt::Key_Down, 11},
        {11, Qt::Key_Up, 3},   {11, Qt::Key_Down, 11},  {2, Qt::Key_Up, 2},
    };
    // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (ColorSwatch* swatch : swatches)
        spies.push_back(std::make_unique<QSignalSpy>(swatch, &ColorSwatch::clicked));
    for (const Move& move : moves) {
        // Each move sets its own starting point, so the rows of the table do not depend on one
        // another.
        swatches[static_cast<std::size_t>(move.from)]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(swatches[static_cast<std::size_t>(move.from)], move.key);
        EXPECT_EQ(focused(), move.to) << move.from << " key " << move.key;
    }
    for (const auto& spy : spies) EXPECT_EQ(spy->count(), 0);
    // A swatch that is hidden is passed over.
    swatches[1]->hide();
    swatches[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(swatches[0], Qt::Key_Right);
    EXPECT_EQ(focused(), 2);
}

TEST_F(SwatchKeys, TheFocusRingLiesInsideTheSwatchAndShowsOnAnyColour) {
    for (const qreal ratio : {1.0, 2.0}) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << (dark ? " dark" : " light"));
            // The default palette takes back the dark one set in the pass before.
            active.window.setPalette(dark ? darkPalette() : QPalette());
            // Blue under the highlight, white under the highlighted text: one ring shows.
            for (const QColor& colour : {QColor(0, 0, 255), QColor(255, 255, 255)}) {
                // Lives on the stack although it has a parent: it is destroyed at the end of each
                // round, before the window, and removes itself from the window's children.
                ColorSwatch swatch(colour, &active.window);
                swatch.move(300, 100);
                // The window is already visible, so a child added now stays hidden, and unable to
                // take the focus, until it is shown itself.
                swatch.show();
                swatches[0]->setFocus(Qt::TabFocusReason);
                const QImage before = painted(swatch, ratio);
                swatch.setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(swatch.hasFocus());
                const QImage focused = painted(swatch, ratio);
                EXPECT_EQ(focused.size(), before.size());
                const QPalette& palette = swatch.palette();
                const QColor outer = palette.color(QPalette::Active, QPalette::Highlight);
                const QColor inner = palette.color(QPalette::Active, QPalette::HighlightedText);
                // Two rings lie side by side. At ratio 2 the outer one takes device pixels 2 and 3
                // from the left edge and the inner one 4 and 5.
                for (const QPoint p : ringPixels(QRect(1, 1, 18, 18), ratio))
                    ASSERT_EQ(focused.pixelColor(p), outer) << p.x() << "," << p.y();
                for (const QPoint p : ringPixels(QRect(2, 2, 16, 16), ratio))
                    ASSERT_EQ(focused.pixelColor(p), inner) << p.x() << "," << p.y();
                const bool outerShows = outer != colour;
                const bool innerShows = inner != colour;
                // As long as the two ring colours differ, no swatch colour can equal both, so one
                // of them stands out.
                EXPECT_TRUE(outerShows || innerShows);
                // The lowered frame and the middle of the square are as they were.
                const int r = qRound(ratio);
                EXPECT_EQ(focused.pixel(0, 0), before.pixel(0, 0));
                // The opposite corner of the 20 by 20 square, which is device pixel 38, 38 at
                // ratio 2.
                EXPECT_EQ(focused.pixel(19 * r, 19 * r), before.pixel(19 * r, 19 * r));
                EXPECT_EQ(focused.pixelColor(9 * r, 9 * r), colour);
            }
        }
    }
}

// ---- The keys of any clickable control ----

TEST(ClickOnKeys, AControlWithoutKeysOfItsOwnClicksWithSpaceAndEnter) {
    ActiveWindow active;
    // A plain QLabel takes no focus by default, so the policy checked below comes from
    // clickOnKeys().
    auto* label = new QLabel("www.example.org", &active.window);
    int clicks = 0;
    clickOnKeys(label, [&clicks] { ++clicks; });
    EXPECT_EQ(label->focusPolicy(), Qt::TabFocus);
    active.show();
    label->setFocus(Qt::TabFocusReason);
    QTest::keyClick(label, Qt::Key_Space);
    QTest::keyClick(label, Qt::Key_Return);
    QTest::keyClick(label, Qt::Key_Return, Qt::AltModifier);
    QTest::keyClick(label, Qt::Key_X);
    // Of the four keys only plain Space and Return count; Return with Alt and the letter do not.
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace quendrix
