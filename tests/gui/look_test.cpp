// SPDX-License-Identifier: MIT
// The program's look on real widgets: the style it takes and the one a person chose, the
// desktop's colours and font, the About box's background and the preview's font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <functional>
#include <memory>
#include <vector>

#include "links/about_window.h"
#include "links/connection_window.h"
#include "shell/application.h"
#include "shell/look_style.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "test_windows.h"
#include "widgets/clickable_label.h"

namespace quendrix {
namespace {

using testing_support::SilentBoxes;

// The look is set on the one QApplication that all tests in the process share. The fixture
// therefore saves font, style, palette and environment, starts each test from a known state and
// puts everything back.
class Look : public ::testing::Test {
protected:
    void SetUp() override {
        savedFont = QApplication::font();
        // Kept by name and not as a pointer, because QApplication owns its style and deletes the
        // old one when another is set.
        savedStyle = QApplication::style()->name();
        savedPalette = QApplication::palette();
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing. TearDown() relies on that difference.
        savedOverride = qgetenv("QT_STYLE_OVERRIDE");
        qunsetenv("QT_STYLE_OVERRIDE");
        // Zero arguments stand for a command line without a style option, so a choice noted by an
        // earlier test cannot carry over.
        noteStyleOption(0, nullptr);
        // A plain style to start from, as Qt makes one before the program's look.
        QApplication::setStyle(QStyleFactory::create("Windows"));
    }
    void TearDown() override {
        // The windows go first, so that none of them is alive while the font, style and palette
        // change.
        application.reset();
        noteStyleOption(0, nullptr);
        if (savedOverride.isNull())
            qunsetenv("QT_STYLE_OVERRIDE");
        else
            qputenv("QT_STYLE_OVERRIDE", savedOverride);
        QApplication::setFont(savedFont);
        QApplication::setStyle(QStyleFactory::create(savedStyle));
        // Comes after setStyle(), since a new style can bring its own palette with it.
        QApplication::setPalette(savedPalette);
    }

    QFont savedFont;
    QString savedStyle;
    QPalette savedPalette;
    QByteArray savedOverride;
    // Declared before application, which is built with it, so it is destroyed later.
    SilentBoxes boxes;
    std::unique_ptr<Application> application;
};

// True only if the outermost style is a LookStyle directly over Fusion. A null style or any other
// wrapper on top gives false.
bool isFusionLook(const QStyle* style) {
    const auto* look = dynamic_cast<const LookStyle*>(style);
    return look != nullptr && look->baseStyle()->name().compare("fusion", Qt::CaseInsensitive) == 0;
}

TEST_F(Look, FusionUnlessAStyleWasChosen) {
    struct Case {
        const char* how;
        const char* override;                // QT_STYLE_OVERRIDE, nullptr: unset
        std::vector<const char*> arguments;  // what the toolkit was given
        bool fusion;
    };
    // Fusion is expected wherever no usable style was named: an unknown name, a -style with
    // nothing after it, and words that merely begin like the option all count as no choice.
    const std::vector<Case> cases = {
        {"nothing chosen", nullptr, {"quendrix"}, true},
        {"QT_STYLE_OVERRIDE", "windows", {"quendrix"}, false},
        {"a style Qt does not have", "no-such-style", {"quendrix"}, true},
        {"-style NAME", nullptr, {"quendrix", "-style", "windows"}, false},
        {"-style=NAME", nullptr, {"quendrix", "-style=windows"}, false},
        {"-style without a name", nullptr, {"quendrix", "-style"}, true},
        {"other options", nullptr, {"quendrix", "-reverse", "stylish"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Each round starts from the plain style again, so the look left by the round before
        // cannot pass for this round's result.
        QApplication::setStyle(QStyleFactory::create("Windows"));
        if (c.override != nullptr)
            qputenv("QT_STYLE_OVERRIDE", c.override);
        else
            qunsetenv("QT_STYLE_OVERRIDE");
        // The array has no null pointer at its end, so the count is the only limit. For a lone
        // -style it is 2, and there is no third entry to read.
        noteStyleOption(static_cast<int>(c.arguments.size()), c.arguments.data());
        // Runs after the variable and the arguments are in place, since the choice between the
        // styles depends on both.
        applyApplicationLook(QFont("DejaVu Sans"));
        EXPECT_EQ(isFusionLook(QApplication::style()), c.fusion);
        if (!c.fusion) {
            EXPECT_EQ(QApplication::style()->name(), "windows");
        }
    }
}

TEST_F(Look, TheDesktopFontFamilyAtTheLayoutSize) {
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Noto Sans"}) {
        SCOPED_TRACE(family);
        QFont desktop(family);
        // A size unlike the layout's, to show that only the family is taken from the desktop: 14
        // points go in and 11 pixels come out.
        desktop.setPointSize(14);
        applyApplicationLook(desktop);
        // QFontInfo names the font actually found, while QFont would just repeat the name asked
        // for. The test therefore needs all three families installed.
        EXPECT_EQ(QFontInfo(QApplication::font()).family(), family);
        EXPECT_EQ(QApplication::font().pixelSize(), 11);
    }
}

TEST_F(Look, TheDesktopColoursStayAndTheAboutBoxKeepsItsTextsReadable) {
    struct Case {
        const char* desktop;
        QColor window, text;
        bool dark;
    };
    const std::vector<Case> cases = {
        {"light", QColor(239, 239, 239), QColor(0, 0, 0), false},
        {"dark", QColor(49, 54, 59), QColor(239, 240, 241), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        QPalette desktop;
        desktop.setColor(QPalette::Window, c.window);
        desktop.setColor(QPalette::WindowText, c.text);
        // A factor of 130 divides the brightness by 1.3, so the light window's 239 falls to about
        // 184. This keeps Mid distinct from Window, so the checks below can tell the two apart.
        desktop.setColor(QPalette::Mid, c.window.darker(130));
        // The desktop's palette has to be there before the look is applied and the windows are
        // built.
        QApplication::setPalette(desktop);
        applyApplicationLook(QFont("DejaVu Sans"));
        application = testing_support::buildWindows(boxes);

        const MainWindow& main = application->mainWindow();
        EXPECT_EQ(main.palette().color(QPalette::Window), c.window);
        AboutWindow& about = application->aboutWindow();
        // The About box's background is the colour of an active window's border.
        EXPECT_TRUE(about.autoFillBackground());
        EXPECT_EQ(about.palette().color(QPalette::Window),
                  QApplication::palette().color(QPalette::Active, QPalette::Mid));
        const QColor title = control<QLabel>(about, "Title")->palette().color(QPalette::WindowText);
        const QColor link = control<QLabel>(about, "Label1")->palette().color(QPalette::WindowText);
        if (c.dark) {
            // On a dark desktop only readability is asked for, a lightness in the upper half. On a
            // light one the exact colours are fixed.
            EXPECT_GT(title.lightness(), 128);
            EXPECT_GT(link.lightness(), 128);
        } else {
            EXPECT_EQ(title, QColor(Qt::black));
            EXPECT_EQ(link, QColor(0, 0, 160));
        }
        // Ends this round's windows before the next round changes the palette and builds new ones.
        application.reset();
    }
}

TEST_F(Look, ThePreviewUsesTheSystemsFixedWidthFont) {
    applyApplicationLook(QFont("DejaVu Sans"));
    application = testing_support::buildWindows(boxes);
    const QPlainTextEdit* box = control<QPlainTextEdit>(application->mainWindow(), "html_box");
    EXPECT_EQ(box->font().family(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    const QFontMetrics metrics(box->font());
    // The columns line up: every character takes the same width.
    EXPECT_EQ(metrics.horizontalAdvance("iiiiii"), metrics.horizontalAdvance("WWWWWW"));
    // Both strings are 13 characters long with the padding: 8 and 5 spaces, 9 and 4 spaces.
    EXPECT_EQ(metrics.horizontalAdvance("\"f_size\"     "),
              metrics.horizontalAdvance("\"message\"    "));
}

// The box has its font from the start; its text is laid out in it by the time anyone can
// see the text: when the HTML page is first shown, or when the box is filled.
TEST_F(Look, ThePreviewsTextIsInTheFixedWidthFontOnceShownOrFilled) {
    struct Case {
        const char* name;
        std::function<void(MainWindow&)> reveal;
    };
    // The two ways are kept apart: the first shows the page without filling the box, the second
    // fills the box without showing the window.
    const std::vector<Case> cases = {
        {"page shown",
         [](MainWindow& w) {
             w.show();
             control<QTabWidget>(w, "PageControl1")
                 ->setCurrentWidget(control<QWidget>(w, "TabSheet3"));
         }},
        {"box filled",
         [](MainWindow& w) {
             HtmlBoxLines preview(control<QPlainTextEdit>(w, "html_box"));
             preview.clear();
             preview.append("<applet code=\"Slides.class\">");
             // The lines are only gathered until flush() puts them into the box, so the font is
             // checked after it.
             preview.flush();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applyApplicationLook(QFont("DejaVu Sans"));
        // New windows for each case, as a box once shown or filled would already have its text
        // laid out for the next.
        application = testing_support::buildWindows(boxes);
        MainWindow& window = application->mainWindow();
        const QString fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
        c.reveal(window);
        // The document has a default font of its own beside the widget's, and it is the one the
        // text is laid out in. Both are checked.
        EXPECT_EQ(control<QPlainTextEdit>(window, "html_box")->document()->defaultFont().family(),
                  fixed);
        EXPECT_EQ(control<QPlainTextEdit>(window, "html_box")->font().family(), fixed);
        application.reset();
    }
}

TEST_F(Look, ThePasswordFieldLooksLikeTheOthers) {
    applyApplicationLook(QFont("DejaVu Sans"));
    application = testing_support::buildWindows(boxes);
    ConnectionWindow& c = application->connectionWindow();
    // The field has a style of its own wrapped round the program's. With the program's style
    // alone, the base checked below would be Fusion itself and not a LookStyle, and the test would
    // fail.
    const auto* stars = dynamic_cast<const QProxyStyle*>(control<QLineEdit>(c, "edit2")->style());
    // Stops the test here if the cast fails, since the next line uses the pointer.
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(isFusionLook(stars->baseStyle()));
}

}  // namespace
}  // namespace quendrix
