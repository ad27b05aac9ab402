// SPDX-License-Identifier: MIT
// The six windows as a person sees them: every caption inside its rectangle and no two
// controls of one parent over each other, in the program's look with the desktop font the
// run names (QUENDRIX_DESKTOP_FONT; the system's own when unset) at the scale the run sets
// (QT_SCALE_FACTOR). CTest runs these once per font and scale.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabWidget>
#include <memory>
#include <utility>
#include <vector>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/about_window.h"
#include "links/connection_window.h"
#include "project/effects.h"
#include "shell/application.h"
#include "shell/look_style.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "test_windows.h"
#include "widgets/caption_fit.h"
#include "widgets/explorer_button.h"

namespace quendrix {
namespace {

using testing_support::SilentBoxes;

QString rect(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a label's caption shows: the ink of its text, placed as the style places it.
QRect captionInk(const QLabel* label, const QString& text) {
    const QFontMetrics metrics(label->font());
    const QRect box = label->style()->itemTextRect(metrics, label->contentsRect(),
                                                   int(label->alignment()), true, text);
    // Across: the glyphs' boxes with their bearings; down: the ink itself, since the line's
    // height holds room for accents that these captions do not have.
    // The boxes of hinted glyphs are rounded out to whole pixels: a first letter such as "Y"
    // or "T", whose outline begins a hair left of its origin, gets a box one pixel to the
    // left that shows nothing of it. That pixel is not counted as cut.
    const QString shown = text.trimmed();
    const QRectF across = QFontMetricsF(label->font()).boundingRect(shown);
    const QRect down = metrics.tightBoundingRect(shown);
    const int left = std::max(0, qRound(across.left() + 1)) - (across.left() < -1.5 ? 1 : 0);
    const int right = std::max(qRound(across.right()), metrics.horizontalAdvance(shown));
    const QRect ink(left, down.top(), right - left, down.height());
    return ink.translated(box.left(), box.top() + metrics.ascent());
}

// A control the layout names (the toolkit's own parts of a control have no name, or one of
// Qt's).
bool named(const QWidget* widget) {
    return !widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_");
}

// Containers the layout puts other controls on: group boxes, bevels and panels.
bool holdsOthers(const QWidget* widget) {
    return qobject_cast<const QGroupBox*>(widget) != nullptr ||
           QByteArray(widget->metaObject()->className()) == "QFrame";
}

// What a check box or radio button shows: its mark and its caption.
QRect markAndCaption(const QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
    const QStyle* style = button->style();
    const QRect mark = style->subElementRect(
        radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, button);
    const QRect room = style->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    const QRect caption(room.left(), room.top(), captionWidth(button->font(), button->text()),
                        room.height());
    return mark.united(caption);
}

// What a control covers of its parent: a label its caption, a check box or radio button its
// mark and caption, every other control its rectangle.
QRect covered(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return captionInk(label, label->text()).translated(label->pos());
    if (qobject_cast<const QCheckBox*>(widget) != nullptr ||
        qobject_cast<const QRadioButton*>(widget) != nullptr)
        return markAndCaption(static_cast<const QAbstractButton*>(widget))
            .translated(widget->pos());
    return widget->geometry();
}

class WindowLook : public ::testing::Test {
protected:
    void SetUp() override {
        savedFont = QApplication::font();
        savedStyle = QApplication::style()->name();
        const QString family = qEnvironmentVariable("QUENDRIX_DESKTOP_FONT");
        if (!family.isEmpty()) {
            ASSERT_TRUE(QFontDatabase::families().contains(family))
                << family.toStdString() << " is not installed (scripts/setup installs it)";
            applyApplicationLook(QFont(family));
        } else {
            applyApplicationLook();
        }
        application = testing_support::buildWindows(boxes);
        testing_support::buildHiddenControls(*application);
        // Shown, so that the tab control and the status bar lay out their parts.
        for (QWidget* window : windows()) {
            window->show();
            window->hide();
        }
    }
    void TearDown() override {
        application.reset();
        QApplication::setFont(savedFont);
        QApplication::setStyle(QStyleFactory::create(savedStyle));
    }

    std::vector<QWidget*> windows() const {
        const Application& a = *application;
        return {&a.mainWindow(), &a.aboutWindow(),     &a.connectionWindow(),
                &a.fontWindow(), &a.directoryWindow(), &a.makeDirectoryWindow()};
    }

    std::vector<QWidget*> controls() const {
        std::vector<QWidget*> all;
        for (QWidget* window : windows())
            for (QWidget* widget : window->findChildren<QWidget*>())
                if (named(widget) && widget->window() == window && !widget->isWindow() &&
                    (widget->parentWidget() == window || named(widget->parentWidget())))
                    all.push_back(widget);
        return all;
    }

    QFont savedFont;
    QString savedStyle;
    SilentBoxes boxes;
    std::unique_ptr<Application> application;
};

// The caption's ink that the label's edges cut off: the caption drawn, black on white, as
// the label draws it (by its style, into its rectangle) but on a picture Margin pixels larger
// on every side and without the clip to the rectangle that drawing text sets, and the dark
// pixels outside the rectangle counted.
int cutPixels(const QLabel* label, const QString& text) {
    constexpr int Margin = 8;
    const qreal ratio = label->devicePixelRatioF();
    QImage picture((label->size() + QSize(2 * Margin, 2 * Margin)) * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(label->font());
        QPalette blackOnWhite = label->palette();
        blackOnWhite.setColor(QPalette::WindowText, Qt::black);
        label->style()->drawItemText(&painter, label->contentsRect().translated(Margin, Margin),
                                     int(label->alignment()) | Qt::TextDontClip, blackOnWhite, true,
                                     text, QPalette::WindowText);
    }
    const QRect inside(qRound(Margin * ratio), qRound(Margin * ratio),
                       qRound(label->width() * ratio), qRound(label->height() * ratio));
    int cut = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            // A pixel less than a quarter covered is too faint to be missed.
            if (!inside.contains(x, y) && QColor(picture.pixel(x, y)).lightness() < 192) ++cut;
    return cut;
}

void expectCaptionInside(const QLabel* label, const QString& text) {
    EXPECT_EQ(cutPixels(label, text), 0)
        << label->objectName().toStdString() << " \"" << text.toStdString() << "\" is cut at "
        << rect(label->rect()).toStdString();
}

TEST_F(WindowLook, EveryLabelShowsItsWholeCaption) {
    int checked = 0;
    for (QWidget* control : controls()) {
        auto* label = qobject_cast<QLabel*>(control);
        if (label == nullptr || label->text().isEmpty()) continue;
        expectCaptionInside(label, label->text());
        ++checked;
    }
    EXPECT_GT(checked, 30);
}

TEST_F(WindowLook, ParameterLabelsShowEveryCaptionOfTheCatalogueBesideTheirFields) {
    const MainWindow& w = application->mainWindow();
    for (QLabel* label : {control<QLabel>(w, "Param_Label1"), control<QLabel>(w, "Param_label2"),
                          control<QLabel>(w, "Param_Label3"), control<QLabel>(w, "Param_Label4"),
                          control<QLabel>(w, "Param_Label5")}) {
        const QLineEdit* field =
            control<QGroupBox>(w, "Parameter_Group")
                ->findChild<QLineEdit*>("S_param" + label->objectName().right(1));
        ASSERT_NE(field, nullptr);
        for (const TEffectInfo& effect : EffectCatalogue()) {
            for (const std::string_view caption : effect.Labels) {
                const QString text =
                    QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size()));
                if (text.isEmpty()) continue;
                expectCaptionInside(label, text);
                const QRect ink = captionInk(label, text).translated(label->pos());
                EXPECT_FALSE(ink.intersects(field->geometry()))
                    << label->objectName().toStdString() << " \"" << text.toStdString()
                    << "\" runs into its field";
            }
        }
    }
}

TEST_F(WindowLook, EveryButtonShowsItsWholeCaption) {
    int checked = 0;
    for (QWidget* control : controls()) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr || button->text().trimmed().isEmpty()) continue;
        SCOPED_TRACE(button->objectName().toStdString());
        const QStyle* style = button->style();
        QRect room;
        QFont font = button->font();
        if (auto* flat = qobject_cast<ExplorerButton*>(button)) {
            room = flat->captionRect();
            font = flat->captionFont();
            EXPECT_FALSE(room.intersects(flat->pictureRect()));
            EXPECT_TRUE(flat->rect().contains(flat->pictureRect()) || flat->pictureRect().isNull());
        } else if (qobject_cast<QPushButton*>(button) != nullptr) {
            QStyleOptionButton option;
            option.initFrom(button);
            room = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        } else {
            QStyleOptionButton option;
            option.initFrom(button);
            const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
            room = style->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option,
                button);
        }
        EXPECT_TRUE(button->rect().contains(room)) << rect(room).toStdString();
        EXPECT_LE(captionWidth(font, button->text()), room.width())
            << "\"" << button->text().toStdString() << "\" in " << rect(room).toStdString();
        EXPECT_LE(QFontMetrics(font).height(), room.height() + 2);
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST_F(WindowLook, GroupTitlesFitAndNothingLiesOverThem) {
    for (QWidget* control : controls()) {
        auto* group = qobject_cast<QGroupBox*>(control);
        if (group == nullptr || group->title().isEmpty()) continue;
        SCOPED_TRACE(group->objectName().toStdString());
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, group);
        EXPECT_TRUE(group->rect().contains(title)) << rect(title).toStdString();
        EXPECT_LE(captionWidth(group->font(), group->title()), title.width());
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!named(child)) continue;
            EXPECT_FALSE(covered(child).intersects(title))
                << child->objectName().toStdString() << " lies over the title";
        }
        // The controls of the page that lie over the frame stay clear of its title too.
        for (QWidget* sibling :
             group->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling == group || !named(sibling)) continue;
            EXPECT_FALSE(covered(sibling).intersects(title.translated(group->pos())))
                << sibling->objectName().toStdString() << " lies over the title";
        }
    }
}

TEST_F(WindowLook, DropDownListsShowTheirLongestItem) {
    for (QWidget* control : controls()) {
        auto* box = qobject_cast<QComboBox*>(control);
        if (box == nullptr) continue;
        SCOPED_TRACE(box->objectName().toStdString());
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                         QStyle::SC_ComboBoxEditField, box);
        for (int i = 0; i < box->count(); ++i)
            EXPECT_LE(captionWidth(box->font(), box->itemText(i)), field.width())
                << box->itemText(i).toStdString();
    }
}

TEST_F(WindowLook, EveryControlLiesInsideItsParent) {
    int checked = 0;
    for (QWidget* control : controls()) {
        const QWidget* parent = control->parentWidget();
        // A tab page is as large as the tab control's page area.
        const QTabWidget* tabs = qobject_cast<const QTabWidget*>(parent);
        if (tabs != nullptr) continue;
        const QRect room =
            parent->parentWidget() != nullptr && parent->parentWidget()->inherits("QStackedWidget")
                ? parent->parentWidget()->rect()
                : parent->rect();
        EXPECT_TRUE(room.contains(control->geometry()))
            << control->objectName().toStdString() << " at "
            << rect(control->geometry()).toStdString() << " in "
            << parent->objectName().toStdString() << " " << rect(room).toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

TEST_F(WindowLook, NoTwoControlsOfOneParentLieOverEachOther) {
    std::vector<QWidget*> all = controls();
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            QWidget* a = all[i];
            QWidget* b = all[j];
            if (a->parentWidget() != b->parentWidget()) continue;
            const QRect ra = covered(a);
            const QRect rb = covered(b);
            if (!ra.intersects(rb)) continue;
            // A group box, bevel or panel holds the controls that lie wholly on it.
            if ((holdsOthers(a) && a->geometry().contains(rb)) ||
                (holdsOthers(b) && b->geometry().contains(ra)))
                continue;
            ADD_FAILURE() << a->objectName().toStdString() << " " << rect(ra).toStdString()
                          << " and " << b->objectName().toStdString() << " "
                          << rect(rb).toStdString() << " in "
                          << a->parentWidget()->objectName().toStdString();
        }
    }
}

// The group boxes' frames are Fusion's own, pixel for pixel, with and without a title: the
// program's look changes nothing of them.
TEST_F(WindowLook, GroupBoxFramesAreFusionsOwn) {
    if (dynamic_cast<const LookStyle*>(QApplication::style()) == nullptr)
        GTEST_SKIP() << "a style of the user's choice";
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    int groups = 0;
    int untitled = 0;
    for (QWidget* window : windows()) {
        for (QGroupBox* group : window->findChildren<QGroupBox*>()) {
            SCOPED_TRACE(group->objectName().toStdString());
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.rect = group->rect();
            option.fontMetrics = QFontMetrics(group->font());
            const qreal ratio = group->devicePixelRatioF();
            QImage ours(group->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            ours.setDevicePixelRatio(ratio);
            QImage fusions = ours;
            for (auto [picture, style] : {std::pair<QImage*, const QStyle*>{&ours, group->style()},
                                          {&fusions, fusion.get()}}) {
                picture->fill(Qt::transparent);
                QPainter painter(picture);
                style->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter, group);
            }
            EXPECT_EQ(ours, fusions);
            ++groups;
            if (group->title().isEmpty()) ++untitled;
        }
    }
    EXPECT_GT(groups, 10);
    EXPECT_GT(untitled, 0);
}

// Dark pixels down the middle of the empty second panel, across its upper edge: one frame
// gives one dark line, a frame in a frame two side by side.
TEST_F(WindowLook, StatusPanelsHaveOneFrameEach) {
    MainWindow& w = application->mainWindow();
    w.show();
    const QImage bar = control<QStatusBar>(w, "StatusBar1")->grab().toImage();
    w.hide();
    const QLabel* panel = control<QLabel>(w, "StatusBar1_panel2");
    ASSERT_TRUE(control<QStatusBar>(w, "StatusBar1")->rect().contains(panel->geometry()));
    EXPECT_FALSE(control<QLabel>(w, "StatusBar1_panel1")->geometry().intersects(panel->geometry()));
    const qreal ratio = bar.devicePixelRatio();
    const int column = qRound((panel->x() + panel->width() / 2.0) * ratio);
    const int background =
        control<QStatusBar>(w, "StatusBar1")->palette().color(QPalette::Window).lightness();
    int darkRows = 0;
    const int last = qRound((panel->y() + panel->height() / 2.0) * ratio);
    for (int y = 0; y < last; ++y)
        if (QColor(bar.pixel(column, y)).lightness() < background - 40) ++darkRows;
    // One line of a pixel, as many rows as device pixels per pixel.
    EXPECT_EQ(darkRows, qRound(ratio));
}

}  // namespace
}  // namespace quendrix
