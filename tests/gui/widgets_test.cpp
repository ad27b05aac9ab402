// SPDX-License-Identifier: MIT
// The program's own controls on real widgets: spinner, swatch, link label, flat button.
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "widgets/clickable_label.h"
#include "widgets/color_swatch.h"
#include "widgets/explorer_button.h"
#include "widgets/pictures.h"
#include "widgets/up_down.h"

namespace quendrix {
namespace {

// ---- UpDown ----

struct SpinCase {
    // Becomes the end of the generated test's name, so it has to be unique in the table and made
    // of letters and digits; GoogleTest refuses a blank or a hyphen here.
    const char* name;
    // The range includes both ends. The position is the one handed to the constructor, and a step
    // starts from it when the text cannot be used as a number in the range.
    int minimum, maximum, position;
    const char* text;  // the edit's text before the click
    int direction;     // +1 up, -1 down
    const char* expectedText;
    // Kept apart from the expected text because the two can differ: in the last row the text stays
    // "x" while the position is 999.
    int expectedPosition;
};

// Each row is one step. With "  -5" the leading blanks are skipped, -5 is read and one up gives
// "-4". With "5 " the trailing blank spoils the number, so the step starts from position 1 and
// gives "2". With "2000" in 1 to 999 the last position 10 is used, giving "11". At an end of the
// range the text is left as it is.
const SpinCase spinCases[] = {
    {"UpInRange", 1, 32767, 1, "5", +1, "6", 6},
    {"DownInRange", 1, 32767, 1, "5", -1, "4", 4},
    {"UpAtMaximumKeepsIt", 1, 999, 1, "999", +1, "999", 999},
    {"DownAtMinimumKeepsIt", 1, 999, 1, "1", -1, "1", 1},
    {"DownAtNegativeMinimum", -999, 999, 0, "-999", -1, "-999", -999},
    {"UpPastTheFieldsOwnLimit", 1, 999, 1, "254", +1, "255", 255},
    {"LeadingBlanksAndSign", -999, 999, 0, "  -5", +1, "-4", -4},
    {"PlusSign", 0, 32767, 1, "+7", -1, "6", 6},
    {"NotANumberUsesLastPosition", 1, 32767, 3, "abc", +1, "4", 4},
    {"TrailingBlankIsNotANumber", 1, 32767, 1, "5 ", +1, "2", 2},
    {"EmptyUsesLastPosition", 0, 32767, 0, "", +1, "1", 1},
    {"HexIsNotPlainDecimal", 0, 32767, 1, "$10", +1, "2", 2},
    {"OutOfRangeUsesLastPosition", 1, 999, 10, "2000", +1, "11", 11},
    {"TooLargeForIntegers", 0, 32767, 7, "99999999999", -1, "6", 6},
    {"LastPositionAtMaximumWritesNothing", 1, 999, 999, "x", +1, "x", 999},
};

// Has no set-up of its own; it ties the row type to the suite name that the test and its
// instantiation below share.
class UpDownCases : public ::testing::TestWithParam<SpinCase> {};

TEST_P(UpDownCases, StepsTheEditsNumberWithinTheRange) {
    const SpinCase& c = GetParam();
    // The page is declared first so that it is destroyed last. The edit and the spinner are its
    // children but live on the stack, and a parent destroyed before them would try to delete them.
    QWidget page;
    QLineEdit edit(&page);
    edit.setText(QString::fromLatin1(c.text));
    UpDown spinner(&edit, c.minimum, c.maximum, c.position, &page);
    // Attached after the text is set and the spinner is built, so the count below covers the step
    // alone.
    QSignalSpy changes(&edit, &QLineEdit::textChanged);

    c.direction > 0 ? spinner.stepUp() : spinner.stepDown();

    EXPECT_EQ(edit.text(), QString::fromLatin1(c.expectedText));
    // The edit's change handler runs exactly when the text changes.
    EXPECT_EQ(changes.count(), QString::fromLatin1(c.text) == edit.text() ? 0 : 1);
    // Checked besides the text, since a step that writes nothing must still leave the right number
    // to start from next time.
    EXPECT_EQ(spinner.position(), c.expectedPosition);
}

// The lambda names each test after its row, so a failure reads as UpInRange and not as an index.
INSTANTIATE_TEST_SUITE_P(Spinner, UpDownCases, ::testing::ValuesIn(spinCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The first step reads 7 from the edit, not the starting position 1, and leaves 8. When the text
// is no longer a number, that 8 is what the next step counts from, giving "9".
TEST(UpDown, RemembersTheLastNumberItRead) {
    QLineEdit edit;
    edit.setText("7");
    UpDown spinner(&edit, 0, 100, 1, nullptr);
    spinner.stepUp();
    edit.setText("not a number");
    EXPECT_EQ(spinner.position(), 8);
    spinner.stepUp();
    EXPECT_EQ(edit.text(), "9");
}

TEST(UpDown, DisabledSpinnerDoesNothing) {
    QWidget window;
    QLineEdit edit(&window);
    edit.setText("5");
    UpDown spinner(&edit, 0, 100, 5, &window);
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    // The first round disables the spinner itself in an enabled window. The second enables the
    // spinner but disables the window, and Qt then treats the child as disabled too.
    for (const bool disableWindow : {false, true}) {
        spinner.setEnabled(disableWindow);
        window.setEnabled(!disableWindow);
        spinner.stepUp();
        spinner.stepDown();
    }
    EXPECT_EQ(edit.text(), "5");
    // The text alone would not show a fault, because a step up followed by one down ends at "5"
    // again; the number of changes would.
    EXPECT_EQ(changes.count(), 0);
}

TEST(UpDown, ArrowsAreClickedWithTheMouseAndTakeNoFocus) {
    QWidget window;
    QLineEdit edit(&window);
    edit.setText("5");
    UpDown spinner(&edit, 0, 100, 5, &window);
    spinner.setGeometry(60, 0, 12, 21);
    window.show();
    const auto arrows = spinner.findChildren<QToolButton*>();
    ASSERT_EQ(arrows.size(), 2);
    // The children come in the order they were made, which says nothing about their place, so the
    // upper arrow is told by its smaller y.
    QToolButton* up = arrows[0]->y() < arrows[1]->y() ? arrows[0] : arrows[1];
    QToolButton* down = up == arrows[0] ? arrows[1] : arrows[0];
    EXPECT_TRUE(spinner.rect().contains(up->geometry()));
    EXPECT_TRUE(spinner.rect().contains(down->geometry()));
    EXPECT_EQ(spinner.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(up->focusPolicy(), Qt::NoFocus);

    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(edit.text(), "6");
    // Two clicks from 6, through 5 to 4, show that the down arrow goes on from the text the up
    // arrow wrote.
    QTest::mouseClick(down, Qt::LeftButton);
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(edit.text(), "4");
}

// ---- ColorSwatch and ClickableLabel: both click on a release inside ----

template <typename T>
std::unique_ptr<T> makeClickable(QWidget* parent);
// The typed tests below run once for each control type, and these specializations hide how
// differently the two are constructed.
template <>
std::unique_ptr<ColorSwatch> makeClickable(QWidget* parent) {
    // No resize is needed, as the swatch comes with its own 20 by 20 size.
    return std::make_unique<ColorSwatch>(QColor(255, 0, 0), parent);
}
template <>
std::unique_ptr<ClickableLabel> makeClickable(QWidget* parent) {
    auto label = std::make_unique<ClickableLabel>("www.example.org", parent);
    // Sized by hand so that the test's point (5, 5) lies inside the label and (300, 300) outside.
    label->resize(137, 13);
    return label;
}

template <typename T>
class Clickable : public ::testing::Test {};
using ClickableTypes = ::testing::Types<ColorSwatch, ClickableLabel>;
TYPED_TEST_SUITE(Clickable, ClickableTypes);

// The spy counts on through the whole test, so a count still at 1 after the second call means the
// disabled control emitted nothing.
TYPED_TEST(Clickable, ClickEmitsOnlyWhenEnabled) {
    QWidget window;
    auto control = makeClickable<TypeParam>(&window);
    QSignalSpy clicks(control.get(), &TypeParam::clicked);
    control->click();
    EXPECT_EQ(clicks.count(), 1);
    control->setEnabled(false);
    control->click();
    EXPECT_EQ(clicks.count(), 1);
}

TYPED_TEST(Clickable, MouseReleaseInsideClicks) {
    QWidget window;
    auto control = makeClickable<TypeParam>(&window);
    window.show();
    QSignalSpy clicks(control.get(), &TypeParam::clicked);
    QTest::mouseClick(control.get(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    // The right button must add nothing to the click counted before.
    QTest::mouseClick(control.get(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(clicks.count(), 1);
    // Pressed inside, let go outside: no click.
    QTest::mousePress(control.get(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(control.get(), Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ColorSwatch, ShowsItsColourOnePixelInsideALoweredFrame) {
    QWidget window;
    ColorSwatch swatch(QColor(0, 102, 102), &window);
    EXPECT_EQ(swatch.color(), QColor(0, 102, 102));
    EXPECT_EQ(swatch.size(), QSize(20, 20));
    EXPECT_EQ(swatch.frameShadow(), QFrame::Sunken);
    // A grab has the screen's pixel ratio, so on a dense screen it is larger than 20 by 20.
    // Scaling it back makes the points below hold on such a screen too.
    const QImage image = swatch.grab().toImage().scaled(20, 20);
    for (const QPoint inside : {QPoint(1, 1), QPoint(17, 18), QPoint(9, 9)}) {
        EXPECT_EQ(image.pixelColor(inside), QColor(0, 102, 102)) << inside.x() << "," << inside.y();
    }
    // The corner belongs to the frame. If it had the swatch's colour, the colour would be painted
    // over the frame.
    EXPECT_NE(image.pixelColor(0, 0), QColor(0, 102, 102));
}

// ---- ExplorerButton ----

const ButtonPicture allPictures[] = {ButtonPicture::Previous,   ButtonPicture::Next,
                                     ButtonPicture::Browse,     ButtonPicture::Copy,
                                     ButtonPicture::Save,       ButtonPicture::MakeHtml,
                                     ButtonPicture::TestApplet, ButtonPicture::SetDirectory,
                                     ButtonPicture::ResetAll,   ButtonPicture::Font};

// Returns an image because images can be compared pixel by pixel. The ratio is fixed at 1.0, so
// the result does not depend on the screen.
QImage shownPicture(const QToolButton& button) {
    return button.icon().pixmap(QSize(16, 16), 1.0).toImage();
}

class PictureCases : public ::testing::TestWithParam<ButtonPicture> {};

// The enter and leave events are sent directly, without a real pointer. sendEvent returns after
// the button has handled the event, so the state can be checked at once.
TEST_P(PictureCases, HoveredPictureIsTheLivelyOne) {
    ExplorerButton button("Caption", GetParam(), Qt::ToolButtonTextUnderIcon, nullptr);
    EXPECT_EQ(button.focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(button.autoRaise());
    EXPECT_FALSE(button.hovered());
    const QImage quiet = shownPicture(button);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.hovered());
    const QImage lively = shownPicture(button);
    EXPECT_NE(lively, quiet);
    // Being different from the quiet picture is not enough; it must be the very picture drawn with
    // the last argument true.
    EXPECT_EQ(lively, renderButtonPicture(GetParam(), 16, 1.0, true).toImage());

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.hovered());
    EXPECT_EQ(shownPicture(button), quiet);
}

TEST_P(PictureCases, DrawnForTheScreensPixelRatio) {
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap pixmap = buttonPictureIcon(GetParam(), true).pixmap(QSize(20, 20), ratio);
        // The size is in device pixels: 20 by 20 at ratio 1.0 and 40 by 40 at ratio 2.0.
        EXPECT_EQ(pixmap.size(), QSize(20, 20) * ratio);
        EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
    }
    // At twice the pixels the picture is drawn anew, not enlarged: it has edges that a
    // doubled picture would not have.
    const QImage fine = renderButtonPicture(GetParam(), 16, 2.0, true).toImage();
    // Scaled to 32 by 32 to match the fine picture, since images of different size are unequal
    // whatever they show.
    const QImage doubled = renderButtonPicture(GetParam(), 16, 1.0, true).toImage().scaled(32, 32);
    // Both are brought to one format first, so that a mere difference in format cannot pass for a
    // difference in the drawing.
    EXPECT_NE(fine.convertToFormat(QImage::Format_ARGB32),
              doubled.convertToFormat(QImage::Format_ARGB32));
}

INSTANTIATE_TEST_SUITE_P(Pictures, PictureCases, ::testing::ValuesIn(allPictures));

// Each picture is compared with those drawn before it, which covers all 45 pairs of the ten.
TEST(ExplorerButton, EveryPictureIsItsOwn) {
    std::vector<QImage> seen;
    for (const ButtonPicture picture : allPictures) {
        const QImage image = renderButtonPicture(picture, 20, 1.0, true).toImage();
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            // The comparison yields 0 or 1, so this counts the pixels that are more than half
            // opaque. Over 20 of the 400 are required, which an empty picture fails.
            for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
        }
        EXPECT_GT(opaque, 20) << static_cast<int>(picture);
        for (const QImage& other : seen) EXPECT_NE(image, other) << static_cast<int>(picture);
        seen.push_back(image);
    }
}

TEST(ExplorerButton, WithoutPictureShowsOnlyTheCaption) {
    ExplorerButton button("Ok", ButtonPicture::None, Qt::ToolButtonTextOnly, nullptr);
    button.resize(72, 25);
    EXPECT_TRUE(button.icon().isNull());
    EXPECT_TRUE(button.pictureRect().isEmpty());
    EXPECT_FALSE(button.captionRect().isEmpty());
}

TEST(ExplorerButton, ClickEmitsClicked) {
    ExplorerButton button("Save", ButtonPicture::Save, Qt::ToolButtonTextBesideIcon, nullptr);
    button.resize(81, 25);
    button.show();
    QSignalSpy clicks(&button, &QToolButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 1);
}

// One button to lay out: its caption, its picture, how the two are arranged, and its size in
// pixels.
struct ButtonCase {
    const char* caption;
    ButtonPicture picture;
    Qt::ToolButtonStyle layout;
    int width, height;
};

// The program's buttons at their sizes, and one far too narrow for its caption.
const ButtonCase buttonCases[] = {
    {"Previous", ButtonPicture::Previous, Qt::ToolButtonTextUnderIcon, 50, 40},
    {"Next", ButtonPicture::Next, Qt::ToolButtonTextUnderIcon, 50, 40},
    {"Make HTML", ButtonPicture::MakeHtml, Qt::ToolButtonTextUnderIcon, 73, 41},
    {"Test Applet", ButtonPicture::TestApplet, Qt::ToolButtonTextUnderIcon, 73, 41},
    {"Set Directory", ButtonPicture::SetDirectory, Qt::ToolButtonTextUnderIcon, 73, 41},
    {"Reset All", ButtonPicture::ResetAll, Qt::ToolButtonTextUnderIcon, 73, 41},
    {"Font", ButtonPicture::Font, Qt::ToolButtonTextBesideIcon, 89, 25},
    {"Browse", ButtonPicture::Browse, Qt::ToolButtonTextBesideIcon, 72, 25},
    {"Copy ", ButtonPicture::Copy, Qt::ToolButtonTextBesideIcon, 81, 25},
    {"Save", ButtonPicture::Save, Qt::ToolButtonTextBesideIcon, 81, 25},
    {"Cancel", ButtonPicture::None, Qt::ToolButtonTextOnly, 72, 25},
    {"Set Directory", ButtonPicture::SetDirectory, Qt::ToolButtonTextUnderIcon, 44, 41},
};

// Lays out twelve buttons in three font families and checks the rectangles the button reports,
// without painting anything.
TEST(ExplorerButton, CaptionIsNeverClippedAtAnElevenPixelFont) {
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Nimbus Sans"}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(11);
        for (const ButtonCase& c : buttonCases) {
            ExplorerButton button(QString::fromLatin1(c.caption), c.picture, c.layout, nullptr);
            button.setFont(font);
            button.resize(c.width, c.height);
            // "Copy " ends in a blank that takes up width but shows nothing, so only the visible
            // part has to fit.
            const QString shown = QString::fromLatin1(c.caption).trimmed();
            const QRect caption = button.captionRect();
            // Measured with the font the button names for its caption, not the one set above, so
            // the check stays right if the two differ.
            const QFontMetrics metrics(button.captionFont());
            // The width is part of the trace because "Set Directory" occurs twice, at 73 and at
            // 44.
            SCOPED_TRACE(std::string(family) + " / " + c.caption + " " + std::to_string(c.width));
            EXPECT_TRUE(button.rect().contains(caption));
            EXPECT_LE(metrics.horizontalAdvance(shown), caption.width());
            EXPECT_LE(metrics.height(), caption.height());
            // A button without a picture has an empty picture rectangle, which would fail the
            // least width of 16.
            if (c.picture != ButtonPicture::None) {
                EXPECT_TRUE(button.rect().contains(button.pictureRect()));
                EXPECT_GE(button.pictureRect().width(), 16);
                EXPECT_FALSE(button.pictureRect().intersects(caption));
            }
        }
    }
}

}  // namespace
}  // namespace quendrix
