// SPDX-License-Identifier: MIT
// The six windows as they are built: captions, client areas, frames and owners, every
// control at its place in its parent, the limits and start states of the
// fields, the hints and the keyboard order.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <memory>
#include <vector>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/about_window.h"
#include "links/connection_window.h"
#include "project/effects.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "shell/program.h"
#include "test_windows.h"
#include "widgets/clickable_label.h"
#include "widgets/color_swatch.h"
#include "widgets/directory_list_box.h"
#include "widgets/drive_combo_box.h"
#include "widgets/explorer_button.h"
#include "widgets/up_down.h"

namespace quendrix {
namespace {

using testing_support::SilentBoxes;

// Builds the six windows and all their controls anew for each test. The tests neither show a
// window nor run an event loop, so they see the windows as construction left them.
class WindowLayout : public ::testing::Test {
protected:
    // The order matters. The present font and style are noted before they are replaced, and the
    // look is applied before the windows are built, so that they are built under the program's
    // font and style and not under those of the test machine.
    void SetUp() override {
        // The program's own font and style, for this test only.
        savedFont = QApplication::font();
        // The name is kept and not the style object, because the application owns its style and
        // deletes it when another is set. A saved pointer would dangle by the time of TearDown.
        savedStyle = QApplication::style()->name();
        applyApplicationLook();
        application = testing_support::buildWindows(boxes);
        // Without this, the dialogs and the pages that are built on first use would have no
        // controls yet, and the plain findChild searches in the tests would come back with null.
        testing_support::buildHiddenControls(*application);
    }
    void TearDown() override {
        // The windows go first, so that putting the old font and style back does not have to
        // restyle widgets that are about to be destroyed.
        application.reset();
        QApplication::setFont(savedFont);
        // Makes a fresh style from the saved name, and the application takes ownership of it.
        QApplication::setStyle(QStyleFactory::create(savedStyle));
    }

    // Finds a window by its object name, so that the tables below can be written as plain text.
    // Returns null for an unknown name, which the tests check before using the result.
    QWidget* windowNamed(const QString& name) const {
        const Application& a = *application;
        const std::vector<QWidget*> windows = {&a.mainWindow(),       &a.aboutWindow(),
                                               &a.connectionWindow(), &a.fontWindow(),
                                               &a.directoryWindow(),  &a.makeDirectoryWindow()};
        for (QWidget* window : windows)
            if (window->objectName() == name) return window;
        return nullptr;
    }

    // The same six windows as pointers, for tests that go through all of them. The application
    // keeps them, so the pointers hold until TearDown.
    std::vector<QWidget*> allWindows() const {
        const Application& a = *application;
        return {&a.mainWindow(), &a.aboutWindow(),     &a.connectionWindow(),
                &a.fontWindow(), &a.directoryWindow(), &a.makeDirectoryWindow()};
    }

    QFont savedFont;
    QString savedStyle;
    // The installed services point to these boxes, so they are declared before the application and
    // outlive it, even when it is destroyed with the fixture and not in TearDown.
    SilentBoxes boxes;
    std::unique_ptr<Application> application;
};

// The font window is the one dialog without an owner, so its row has false like the main window's.
// The other four are children of the main window and of the dialog type, which keeps them above
// it.
TEST_F(WindowLayout, WindowsHaveTheirCaptionsClientAreasAndOwners) {
    struct Case {
        const char* window;
        const char* caption;
        int width, height;  // the client area
        bool keptOnTop;     // owned by the main window
    };
    const std::vector<Case> cases = {
        {"main_window", "Quendrix", 602, 349, false},
        {"AboutWindow", "About", 194, 134, true},
        {"connection_window", "Connect", 352, 209, true},
        {"font_window", "Font Settings", 225, 252, false},
        {"DirectoryWindow", "Working directory", 291, 224, true},
        {"makeDirectoryWindow", "Directory Name", 216, 140, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* window = windowNamed(c.window);
        // An ASSERT ends the whole test here, since the lines below use the pointer; the remaining
        // rows are then not looked at.
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isWindow());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), c.caption);
        // A window with this attribute deletes itself when it is closed, while the application
        // would still hand out references to it.
        EXPECT_FALSE(window->testAttribute(Qt::WA_DeleteOnClose));
        EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        // Fixed in size.
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        // The main window's own size also takes in what lies around its central widget, such as a
        // menu bar, so its client area is measured on the central widget. A dialog is measured as
        // it is.
        QWidget* client = window == &application->mainWindow()
                              ? application->mainWindow().centralWidget()
                              : window;
        // Holds although no window has been shown: the sizes are set while building, not by a
        // layout at the first show.
        EXPECT_EQ(client->size(), QSize(c.width, c.height));
        if (c.keptOnTop) {
            EXPECT_EQ(window->parentWidget(), &application->mainWindow());
            EXPECT_EQ(window->windowType(), Qt::Dialog);
        } else {
            EXPECT_EQ(window->parentWidget(), nullptr);
        }
    }
    EXPECT_TRUE(application->mainWindow().windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // The main window starts locked. The start-up step run by Timer1 unlocks it, and that step has
    // not run here.
    EXPECT_FALSE(application->mainWindow().isEnabled());
}

// One row of the table of positions. The window's name is needed because control names repeat:
// GroupBox1, for example, is found in the main window, the font window and the connection window.
struct Place {
    const char* window;
    const char* control;
    const char* parent;  // the object name of the control's parent
    // In pixels, counted from the top left corner of the parent and not of the window.
    int x, y, width, height;
};

TEST_F(WindowLayout, ControlsLieAtTheirPlaces) {
    // To compare two rows, add the parents' offsets. Label3 lies at (16, 24) in Settings_group,
    // which itself lies at (8, 4), so on the sheet it is at (24, 28). A_width_box lies directly on
    // the sheet at (112, 24) and is 57 wide, so its spinner UpDown3 begins at 112 + 57 = 169. A
    // field that is moved or widened needs its spinner's row changed as well.
    const std::vector<Place> places = {
        {"main_window", "Bevel1", "main_window_client", 1, 0, 600, 2},
        {"main_window", "PageControl1", "main_window_client", 8, 8, 473, 313},
        {"main_window", "PageControl2", "main_window_client", 488, 26, 105, 295},
        {"main_window", "GroupBox6", "main_window_client", 496, 36, 89, 277},
        {"main_window", "StatusBar1", "main_window_client", 0, 330, 602, 19},
        {"main_window", "Settings_group", "TabSheet1", 8, 4, 185, 141},
        {"main_window", "Link_group", "TabSheet1", 200, 4, 257, 81},
        {"main_window", "Html_page", "TabSheet1", 200, 88, 257, 97},
        {"main_window", "Text_Group", "TabSheet1", 8, 192, 449, 81},
        {"main_window", "Label3", "Settings_group", 16, 24, 81, 13},
        {"main_window", "A_width_box", "TabSheet1", 112, 24, 57, 21},
        {"main_window", "UpDown3", "TabSheet1", 169, 24, 12, 21},
        {"main_window", "Label4", "Settings_group", 16, 48, 81, 13},
        {"main_window", "A_height_box", "TabSheet1", 112, 48, 57, 21},
        {"main_window", "UpDown4", "TabSheet1", 169, 48, 12, 21},
        {"main_window", "Label5", "Settings_group", 16, 88, 81, 13},
        {"main_window", "A_numSlides_box", "TabSheet1", 112, 88, 57, 21},
        {"main_window", "UpDown5", "TabSheet1", 169, 88, 12, 21},
        {"main_window", "Label2", "Settings_group", 16, 112, 81, 13},
        {"main_window", "A_slideRate_box", "TabSheet1", 112, 112, 57, 21},
        {"main_window", "UpDown2", "TabSheet1", 169, 112, 12, 21},
        {"main_window", "A_linkTo", "Link_group", 8, 40, 241, 21},
        {"main_window", "html_title", "Html_page", 8, 32, 241, 21},
        {"main_window", "Label11", "Html_page", 24, 67, 65, 13},
        {"main_window", "A_alignment_box", "Html_page", 112, 64, 113, 21},
        {"main_window", "No_Text_Check", "Text_Group", 16, 24, 73, 17},
        {"main_window", "Label18", "Text_Group", 120, 24, 84, 13},
        {"main_window", "scroll_speedBox", "Text_Group", 224, 20, 57, 21},
        {"main_window", "UpDown7", "Text_Group", 281, 20, 12, 21},
        {"main_window", "ExplorerButton7", "Text_Group", 336, 18, 89, 25},
        {"main_window", "A_text", "Text_Group", 16, 48, 425, 21},
        {"main_window", "GroupBox1", "tabsheet2", 8, 5, 185, 107},
        {"main_window", "Parameter_Group", "tabsheet2", 8, 116, 185, 157},
        {"main_window", "General_group2", "tabsheet2", 208, 5, 249, 157},
        {"main_window", "color_group", "tabsheet2", 208, 168, 249, 105},
        {"main_window", "ExplorerButton1", "GroupBox1", 39, 57, 50, 40},
        {"main_window", "ExplorerButton2", "GroupBox1", 95, 57, 50, 40},
        {"main_window", "Param_Label1", "Parameter_Group", 8, 29, 89, 13},
        {"main_window", "Param_label2", "Parameter_Group", 8, 53, 89, 13},
        {"main_window", "Param_Label5", "Parameter_Group", 8, 125, 89, 13},
        {"main_window", "S_param1", "Parameter_Group", 96, 24, 57, 21},
        {"main_window", "S_param5", "Parameter_Group", 96, 120, 57, 21},
        {"main_window", "ud5", "Parameter_Group", 153, 24, 12, 21},
        {"main_window", "ud1", "Parameter_Group", 153, 48, 12, 21},
        {"main_window", "ud4", "Parameter_Group", 153, 72, 12, 21},
        {"main_window", "ud2", "Parameter_Group", 153, 96, 12, 21},
        {"main_window", "ud3", "Parameter_Group", 153, 120, 12, 21},
        {"main_window", "Label1", "General_group2", 40, 24, 81, 13},
        {"main_window", "S_frameRate", "General_group2", 168, 16, 57, 21},
        {"main_window", "UpDown1", "General_group2", 225, 16, 12, 21},
        {"main_window", "S_numFrames", "General_group2", 168, 40, 57, 21},
        {"main_window", "UpDown6", "General_group2", 225, 40, 12, 21},
        {"main_window", "ExplorerButton10", "General_group2", 17, 93, 72, 25},
        {"main_window", "S_bkImage", "General_group2", 104, 95, 129, 21},
        {"main_window", "S_effectType", "General_group2", 104, 128, 129, 21},
        // The swatches' 20x20 frames lie one pixel up and left of their squares.
        {"main_window", "Image2", "color_group", 32, 21, 20, 20},
        {"main_window", "Image16", "color_group", 200, 21, 20, 20},
        {"main_window", "Image14", "color_group", 32, 48, 20, 20},
        {"main_window", "Image15", "color_group", 200, 48, 20, 20},
        {"main_window", "color_label", "color_group", 128, 75, 73, 21},
        {"main_window", "ExplorerButton3", "TabSheet3", 288, 8, 81, 25},
        {"main_window", "ExplorerButton4", "TabSheet3", 376, 8, 81, 25},
        {"main_window", "html_box", "TabSheet3", 8, 40, 449, 241},
        {"main_window", "ExplorerButton6", "GroupBox6", 8, 16, 73, 41},
        {"main_window", "ExplorerButton5", "GroupBox6", 8, 64, 73, 41},
        {"main_window", "ExplorerButton9", "GroupBox6", 8, 112, 73, 41},
        {"main_window", "ExplorerButton8", "GroupBox6", 8, 224, 73, 41},
        {"font_window", "GroupBox1", "font_window", 10, 8, 204, 89},
        {"font_window", "plain", "GroupBox1", 16, 24, 57, 17},
        {"font_window", "italic", "GroupBox1", 72, 24, 57, 17},
        {"font_window", "bold", "GroupBox1", 128, 24, 65, 17},
        {"font_window", "fntsize", "GroupBox1", 96, 56, 49, 21},
        {"font_window", "GroupBox2", "font_window", 10, 104, 204, 105},
        {"font_window", "Image25", "GroupBox2", 32, 21, 20, 20},
        {"font_window", "Image22", "GroupBox2", 152, 21, 20, 20},
        {"font_window", "Image14", "GroupBox2", 32, 48, 20, 20},
        {"font_window", "Image1", "GroupBox2", 152, 48, 20, 20},
        {"font_window", "Edit1", "GroupBox2", 104, 75, 65, 21},
        {"font_window", "ExplorerButton7", "font_window", 33, 218, 72, 25},
        {"font_window", "ExplorerButton1", "font_window", 113, 218, 72, 25},
        {"DirectoryWindow", "Bevel1", "DirectoryWindow", 8, 32, 177, 185},
        {"DirectoryWindow", "Bevel2", "DirectoryWindow", 192, 32, 92, 185},
        {"DirectoryWindow", "DirectoryListBox1", "DirectoryWindow", 16, 40, 161, 132},
        {"DirectoryWindow", "DriveComboBox1", "DirectoryWindow", 16, 192, 161, 19},
        {"DirectoryWindow", "Button3", "DirectoryWindow", 200, 40, 75, 25},
        {"DirectoryWindow", "Button2", "DirectoryWindow", 200, 152, 75, 25},
        {"DirectoryWindow", "Button1", "DirectoryWindow", 200, 184, 75, 25},
        {"makeDirectoryWindow", "Bevel1", "makeDirectoryWindow", 8, 8, 201, 73},
        {"makeDirectoryWindow", "Bevel2", "makeDirectoryWindow", 8, 88, 201, 41},
        {"makeDirectoryWindow", "Dir_name_box", "makeDirectoryWindow", 24, 48, 169, 21},
        {"makeDirectoryWindow", "Button1", "makeDirectoryWindow", 24, 96, 75, 25},
        {"makeDirectoryWindow", "Cancel", "makeDirectoryWindow", 120, 96, 75, 25},
        // The labels keep their rectangles whatever their captions need.
        {"main_window", "Label6", "Link_group", 8, 16, 241, 13},
        {"main_window", "Label10", "Html_page", 16, 16, 217, 13},
        {"main_window", "Label14", "GroupBox1", 8, 20, 169, 13},
        {"main_window", "display_num", "GroupBox1", 8, 36, 169, 13},
        {"main_window", "Label13", "General_group2", 40, 48, 97, 13},
        {"main_window", "Label8", "General_group2", 8, 72, 233, 13},
        {"main_window", "Label7", "General_group2", 16, 131, 73, 13},
        {"main_window", "Label12", "color_group", 56, 78, 65, 13},
        {"main_window", "Label9", "TabSheet3", 8, 16, 273, 13},
        {"font_window", "Label2", "GroupBox1", 40, 60, 49, 13},
        {"font_window", "Label1", "GroupBox2", 32, 78, 65, 13},
        {"DirectoryWindow", "Label1", "DirectoryWindow", 8, 8, 281, 17},
        {"makeDirectoryWindow", "Label1", "makeDirectoryWindow", 24, 24, 169, 13},
        {"connection_window", "Label1", "GroupBox2", 16, 16, 129, 13},
        {"connection_window", "Label2", "GroupBox1", 16, 24, 129, 13},
        {"connection_window", "Label3", "GroupBox1", 16, 88, 129, 13},
        {"AboutWindow", "Panel2", "AboutWindow", 8, 8, 177, 121},
        {"AboutWindow", "Title", "Panel2", 8, 8, 161, 13},
        {"AboutWindow", "Label3", "Panel2", 8, 32, 161, 13},
        {"AboutWindow", "Label2", "Panel2", 24, 72, 137, 13},
        {"AboutWindow", "Label1", "Panel2", 24, 88, 137, 13},
        {"connection_window", "GroupBox2", "connection_window", 8, 8, 161, 161},
        {"connection_window", "ListBox1", "GroupBox2", 16, 32, 129, 113},
        {"connection_window", "GroupBox1", "connection_window", 184, 8, 161, 161},
        {"connection_window", "edit1", "GroupBox1", 16, 48, 129, 21},
        {"connection_window", "edit2", "GroupBox1", 16, 107, 129, 21},
        {"connection_window", "Button1", "connection_window", 23, 176, 129, 25},
        {"connection_window", "btnDial", "connection_window", 197, 176, 133, 25},
    };
    for (const Place& place : places) {
        // Names the row in each failure message below; without it a failure in this long table
        // would show two rectangles and not whose they are.
        SCOPED_TRACE(testing::Message() << place.window << "." << place.control);
        QWidget* window = windowNamed(place.window);
        ASSERT_NE(window, nullptr);
        // Searches at all depths. The owned dialogs are children of the main window too, so a name
        // such as Label1 occurs several times below it, and the parent's name checked further down
        // tells whether the intended one was found.
        auto* control = window->findChild<QWidget*>(place.control);
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->parentWidget(), nullptr);
        EXPECT_EQ(control->parentWidget()->objectName(), place.parent);
        // An exact match of place and size, so a layout that moves a control by a single pixel
        // fails here.
        EXPECT_EQ(control->geometry(), QRect(place.x, place.y, place.width, place.height));
    }
}

// Goes by the buttons it finds and not by a list, so a new flat button is checked as soon as it
// exists. Its bevel is tied to it by name: ExplorerButton6 needs a frame called
// ExplorerButton6_bevel.
TEST_F(WindowLayout, EveryFlatButtonLiesOnABevelOfItsOwnRectangle) {
    for (QWidget* window : allWindows()) {
        for (ExplorerButton* button : window->findChildren<ExplorerButton*>()) {
            SCOPED_TRACE(button->objectName().toStdString());
            auto* bevel = window->findChild<QFrame*>(button->objectName() + "_bevel");
            ASSERT_NE(bevel, nullptr);
            // Geometry counts from the parent, so equal rectangles mean the same place on the
            // screen only when both have the same parent.
            EXPECT_EQ(bevel->parentWidget(), button->parentWidget());
            EXPECT_EQ(bevel->geometry(), button->geometry());
            EXPECT_EQ(bevel->frameShadow(), QFrame::Sunken);
            EXPECT_EQ(button->focusPolicy(), Qt::TabFocus);
        }
    }
}

// Checks the start values the user meets. The pages "Slide " and "HTML" have been built by the
// fixture at this point, and building them must not have changed the current page.
TEST_F(WindowLayout, MainWindowStartsAsBuilt) {
    const MainWindow& w = application->mainWindow();
    EXPECT_EQ(control<QTabWidget>(w, "PageControl1")->count(), 3);
    EXPECT_EQ(control<QTabWidget>(w, "PageControl1")->tabText(0), "Settings");
    // The trailing blank belongs to the caption, as it does in "Sample " and "Rotate " below;
    // these comparisons are exact.
    EXPECT_EQ(control<QTabWidget>(w, "PageControl1")->tabText(1), "Slide ");
    EXPECT_EQ(control<QTabWidget>(w, "PageControl1")->tabText(2), "HTML");
    EXPECT_EQ(control<QTabWidget>(w, "PageControl1")->currentWidget(),
              control<QWidget>(w, "TabSheet1"));

    EXPECT_EQ(control<QLineEdit>(w, "html_title")->text(), "Sample ");
    EXPECT_EQ(control<QLineEdit>(w, "A_text")->text(), "place your message here");
    EXPECT_EQ(control<QLineEdit>(w, "scroll_speedBox")->text(), "0");
    EXPECT_TRUE(control<QCheckBox>(w, "No_Text_Check")->isChecked());
    // Index -1 is how a combo box says that nothing is chosen: the three alignments are offered,
    // but none is preset. The effect list differs, as it starts with its first entry chosen.
    EXPECT_EQ(control<QComboBox>(w, "A_alignment_box")->currentIndex(), -1);
    EXPECT_FALSE(control<QComboBox>(w, "A_alignment_box")->isEditable());
    EXPECT_EQ(control<QComboBox>(w, "A_alignment_box")->count(), 3);
    EXPECT_FALSE(control<QComboBox>(w, "S_effectType")->isEditable());
    EXPECT_EQ(control<QComboBox>(w, "S_effectType")->count(), 19);
    EXPECT_EQ(control<QComboBox>(w, "S_effectType")->currentIndex(), 0);
    // Indexes count from 0, so this is the twelfth of the 19 effects.
    EXPECT_EQ(control<QComboBox>(w, "S_effectType")->itemText(11), "Rotate ");
    EXPECT_EQ(control<QLineEdit>(w, "color_label")->text(), "Black");
    EXPECT_TRUE(control<QLineEdit>(w, "color_label")->isReadOnly());
    EXPECT_EQ(control<QLabel>(w, "display_num")->text(), "1");

    EXPECT_TRUE(control<QPlainTextEdit>(w, "html_box")->isReadOnly());
    EXPECT_EQ(control<QPlainTextEdit>(w, "html_box")->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(control<QPlainTextEdit>(w, "html_box")->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(control<QPlainTextEdit>(w, "html_box")->verticalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(control<QPlainTextEdit>(w, "html_box")->document()->isEmpty());

    EXPECT_EQ(control<QLabel>(w, "StatusBar1_panel1")->text(), " Working Directory");
    EXPECT_EQ(control<QLabel>(w, "StatusBar1_panel1")->width(), 100);
    EXPECT_EQ(control<QLabel>(w, "StatusBar1_panel2")->text(), "");
    EXPECT_EQ(control<QLabel>(w, "StatusBar1_panel2")->width(), 350);
    EXPECT_FALSE(control<QStatusBar>(w, "StatusBar1")->isSizeGripEnabled());

    // Timer1 runs from construction, yet a timer needs an event loop to fire, and this test runs
    // none. That is why the window can still be checked in its state before the start-up step.
    EXPECT_TRUE(control<QTimer>(w, "Timer1")->isActive());
    EXPECT_EQ(control<QTimer>(w, "Timer1")->interval(), 100);
    // Timer3 has its interval of one second set but is not started with the window.
    EXPECT_FALSE(control<QTimer>(w, "Timer3")->isActive());
    EXPECT_EQ(control<QTimer>(w, "Timer3")->interval(), 1000);
}

// Limits the number of characters, not the value: five characters let "99999" through, so the
// range of a number has to be checked elsewhere.
TEST_F(WindowLayout, FieldsHaveTheirLimits) {
    const MainWindow& w = application->mainWindow();
    struct Case {
        QLineEdit* field;
        int maxLength;  // 0: no limit
    };
    const std::vector<Case> cases = {
        {control<QLineEdit>(w, "A_width_box"), 8},
        {control<QLineEdit>(w, "A_height_box"), 8},
        {control<QLineEdit>(w, "A_numSlides_box"), 5},
        {control<QLineEdit>(w, "A_slideRate_box"), 8},
        {control<QLineEdit>(w, "scroll_speedBox"), 6},
        {control<QLineEdit>(w, "S_param1"), 5},
        {control<QLineEdit>(w, "S_param5"), 5},
        {control<QLineEdit>(w, "S_frameRate"), 5},
        {control<QLineEdit>(w, "S_numFrames"), 5},
        {control<QLineEdit>(w, "A_linkTo"), 0},
        {control<QLineEdit>(w, "html_title"), 0},
        {control<QLineEdit>(w, "A_text"), 0},
        {control<QLineEdit>(w, "S_bkImage"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field->objectName().toStdString());
        // A line edit that is left alone stops at 32767 characters. The fields marked 0 must
        // therefore have had that limit raised, and more than 1 << 20, or 1048576, is taken as no
        // limit.
        if (c.maxLength > 0)
            EXPECT_EQ(c.field->maxLength(), c.maxLength);
        else
            EXPECT_GT(c.field->maxLength(), 1 << 20);
    }
}

// These are the ranges of the arrows, which can be wider than what a field accepts. UpDown5 goes
// up to 999, while holding its arrow stops at 254 with a message, as the spinner hold test shows.
// Changing a range here does not change what the field allows.
TEST_F(WindowLayout, SpinnersHaveTheirRanges) {
    const MainWindow& w = application->mainWindow();
    struct Case {
        UpDown* spinner;
        QLineEdit* field;
        int minimum, maximum;
    };
    const std::vector<Case> cases = {
        {control<UpDown>(w, "UpDown3"), control<QLineEdit>(w, "A_width_box"), 1, 32767},
        {control<UpDown>(w, "UpDown4"), control<QLineEdit>(w, "A_height_box"), 1, 32767},
        {control<UpDown>(w, "UpDown5"), control<QLineEdit>(w, "A_numSlides_box"), 1, 999},
        {control<UpDown>(w, "UpDown2"), control<QLineEdit>(w, "A_slideRate_box"), 0, 32767},
        {control<UpDown>(w, "UpDown7"), control<QLineEdit>(w, "scroll_speedBox"), -999, 999},
        {control<UpDown>(w, "UpDown1"), control<QLineEdit>(w, "S_frameRate"), 0, 32767},
        {control<UpDown>(w, "UpDown6"), control<QLineEdit>(w, "S_numFrames"), 1, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spinner->objectName().toStdString());
        // Compares pointers: the spinner must step this very field and not another one with a like
        // name.
        EXPECT_EQ(c.spinner->associate(), c.field);
        EXPECT_EQ(c.spinner->minimum(), c.minimum);
        EXPECT_EQ(c.spinner->maximum(), c.maximum);
    }
    // The position is what a step starts from when the text is not a number, so it has to begin
    // inside -999 to 999.
    EXPECT_EQ(control<UpDown>(w, "UpDown7")->position(), 0);
}

// Works from two sides: the listed controls must have exactly these hints, and the count over all
// windows shows that no other control has one.
TEST_F(WindowLayout, OnlyTheFourSettingsFieldsAndTheButtonsWithShortcutsHaveHints) {
    const MainWindow& w = application->mainWindow();
    // The shortcut is written out in the text, so a changed shortcut needs its row here changed
    // too.
    const std::vector<std::pair<QWidget*, QString>> hinted = {
        {control<QLineEdit>(w, "A_width_box"), "Width of the applet"},
        {control<QLineEdit>(w, "A_height_box"), "Height of the applet"},
        {control<QLineEdit>(w, "A_numSlides_box"), "Total number of slides"},
        {control<QLineEdit>(w, "A_slideRate_box"), "Number of milliseconds before slides change"},
        // A button's shortcut is named in its hint.
        {control(w, "ExplorerButton6"), "Make HTML (Ctrl+M)"},
        {control(w, "ExplorerButton5"), "Test Applet (F5)"},
        {control(w, "ExplorerButton1"), "Previous (Alt+Left)"},
        {control(w, "ExplorerButton2"), "Next (Alt+Right)"},
    };
    for (const auto& [field, hint] : hinted) EXPECT_EQ(field->toolTip(), hint);
    // A control in an owned dialog would be counted twice, once below the main window and once
    // below its dialog. As no dialog control has a hint, the sum is still 8, four fields and four
    // buttons; a hint added to a dialog fails the test either way.
    int withHint = 0;
    for (const QWidget* window : allWindows())
        for (const QWidget* control : window->findChildren<QWidget*>())
            if (!control->toolTip().isEmpty()) ++withHint;
    EXPECT_EQ(withHint, 8);
}

// The control that Tab moves to, on whichever page it lies.
QWidget* nextTabStop(const QWidget* from) {
    // The focus chain is a ring through the whole window, so coming back to the start ends the
    // search. The focus policy is a set of bits, and masking it finds Tab in combined policies
    // such as StrongFocus as well. A widget with a focus proxy is passed over because it hands its
    // focus to another. Visibility and enabled state are left out on purpose of the walk: the
    // pages not in front and the locked main window still count.
    for (QWidget* next = from->nextInFocusChain(); next != from; next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && next->focusProxy() == nullptr)
            return next;
    // Reached when no other widget in the ring takes the Tab key; the comparison in the test then
    // fails with a null pointer.
    return nullptr;
}

TEST_F(WindowLayout, FocusGoesThroughTheFieldsInTheirOrder) {
    const MainWindow& w = application->mainWindow();
    // The order runs across all three pages, as if they lay one after another. A new field has to
    // be put in at its place here, or the steps on both sides of it fail.
    std::vector<QWidget*> order = {control<QLineEdit>(w, "A_width_box"),
                                   control<QLineEdit>(w, "A_height_box"),
                                   control<QLineEdit>(w, "A_numSlides_box"),
                                   control<QLineEdit>(w, "A_slideRate_box"),
                                   control<QLineEdit>(w, "A_linkTo"),
                                   control<QLineEdit>(w, "html_title"),
                                   control<QComboBox>(w, "A_alignment_box"),
                                   control<QCheckBox>(w, "No_Text_Check"),
                                   control<QLineEdit>(w, "scroll_speedBox"),
                                   control<QLineEdit>(w, "A_text"),
                                   control(w, "ExplorerButton7"),
                                   control<QLineEdit>(w, "S_frameRate"),
                                   control<QLineEdit>(w, "S_numFrames"),
                                   control<QLineEdit>(w, "S_bkImage"),
                                   control<QComboBox>(w, "S_effectType"),
                                   control<QLineEdit>(w, "S_param1"),
                                   control<QLineEdit>(w, "S_param2"),
                                   control<QLineEdit>(w, "S_param3"),
                                   control<QLineEdit>(w, "S_param4"),
                                   control<QLineEdit>(w, "S_param5"),
                                   control<QLineEdit>(w, "color_label")};
    // The swatches in reading order, then the page's buttons, the page "HTML" and at last
    // the command column.
    for (const char* name :
         {"Image2",          "Image11",         "Image9",           "Image8",
          "Image6",          "Image5",          "Image1",           "Image16",
          "Image14",         "Image4",          "Image3",           "Image12",
          "Image10",         "Image13",         "Image7",           "Image15",
          "ExplorerButton1", "ExplorerButton2", "ExplorerButton10", "html_box",
          "ExplorerButton3", "ExplorerButton4", "ExplorerButton6",  "ExplorerButton5",
          "ExplorerButton9", "ExplorerButton8"})
        order.push_back(control(w, name));
    // Checks neighbours: 47 controls make 46 steps, and the way from the last back to the first is
    // not checked. Writing i + 1 < size() also keeps the unsigned arithmetic from wrapping round
    // when a list is empty.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        SCOPED_TRACE(order[i]->objectName().toStdString());
        EXPECT_EQ(nextTabStop(order[i]), order[i + 1]);
    }
    // The order in a dialog need not follow the places of its controls: in the connection window
    // the two edits come before the list that lies to their left.
    const std::vector<std::pair<QWidget*, std::vector<const char*>>> dialogChains = {
        {&application->directoryWindow(),
         {"DriveComboBox1", "DirectoryListBox1", "Button1", "Button2", "Button3"}},
        {&application->makeDirectoryWindow(), {"Dir_name_box", "Button1", "Cancel"}},
        {&application->connectionWindow(), {"edit1", "edit2", "ListBox1", "Button1", "btnDial"}},
        {&application->aboutWindow(), {"Label2", "Label1"}},
        {&application->fontWindow(),
         {"fntsize", "Image25", "Image18", "Image24", "Image23", "Image21", "Image22", "Image14",
          "Image17", "Image11", "Image9", "Image4", "Image1", "Edit1", "ExplorerButton7",
          "ExplorerButton1"}},
    };
    for (const auto& [dialog, chain] : dialogChains) {
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
            SCOPED_TRACE(dialog->objectName().toStdString() + "." + chain[i]);
            // Both names are looked up in their own dialog, as names like Button1 occur in several
            // of them.
            EXPECT_EQ(nextTabStop(control(*dialog, chain[i])), control(*dialog, chain[i + 1]));
        }
    }
}

// Covers what the table of positions cannot show: texts, modes, colours and the order in which the
// swatches were made.
TEST_F(WindowLayout, DialogsStartAsBuilt) {
    const FontWindow& f = application->fontWindow();
    EXPECT_TRUE(control<QRadioButton>(f, "plain")->isChecked());
    EXPECT_TRUE(control<QComboBox>(f, "fntsize")->isEditable());
    EXPECT_EQ(control<QComboBox>(f, "fntsize")->count(), 15);
    // The box offers 15 sizes, but its edit line starts empty, so no size is preset.
    EXPECT_EQ(control<QComboBox>(f, "fntsize")->currentText(), "");
    EXPECT_EQ(control<QLineEdit>(f, "Edit1")->text(), "Black");
    EXPECT_TRUE(control<QLineEdit>(f, "Edit1")->isReadOnly());
    // Each swatch of the colour tables, in the order of the table.
    const auto swatchesInOrder = [](const QWidget& window) {
        std::vector<std::string> names;
        // Children come in the order they were created, so the list shows the order in which the
        // window made its swatches. For the main window the owned dialogs are searched too; the
        // font window, which has swatches of its own, is not owned by it and does not mix in.
        for (const ColorSwatch* swatch : window.findChildren<ColorSwatch*>())
            names.push_back(swatch->objectName().toStdString());
        return names;
    };
    std::vector<std::string> fontSwatches;
    // The expected names are gathered from the colour table while each swatch is checked against
    // its entry, so a colour added to the table is covered without a change here.
    for (const FontColor& entry : FontColors()) {
        const std::string name(entry.swatch);
        fontSwatches.push_back(name);
        const ColorSwatch* swatch = control<ColorSwatch>(f, name.c_str());
        ASSERT_NE(swatch, nullptr) << name;
        EXPECT_EQ(swatch->color(), QColor(entry.rgb.red, entry.rgb.green, entry.rgb.blue));
    }
    // Catches what the loop above lets pass: a swatch too many, or the right swatches made in
    // another order.
    EXPECT_EQ(swatchesInOrder(f), fontSwatches);

    const MainWindow& w = application->mainWindow();
    std::vector<std::string> slideSwatches;
    for (const SlideColor& entry : SlideColors()) {
        const std::string name(entry.swatch);
        slideSwatches.push_back(name);
        const ColorSwatch* swatch = control<ColorSwatch>(w, name.c_str());
        ASSERT_NE(swatch, nullptr) << name;
        EXPECT_EQ(swatch->color(), QColor(entry.rgb.red, entry.rgb.green, entry.rgb.blue));
    }
    // The same check for the slide colours, against their own table.
    EXPECT_EQ(swatchesInOrder(w), slideSwatches);

    // Built with its Cancel button hidden (its creation handler shows it again).
    ProgramState state;
    // A second directory window made by hand, because the application's own has already been
    // through its creation handler. It is declared after the state it is given, so it is destroyed
    // before it.
    DirectoryWindow built(state, nullptr);
    // isHidden tells that the button itself was hidden. isVisible would be false for all controls
    // of a window that is not shown and so would prove nothing.
    EXPECT_TRUE(control<QPushButton>(built, "Button1")->isHidden());
    EXPECT_EQ(control<QLabel>(built, "Label1")->text(), "Chose the directory to build the applet");
    // The field starts with a single blank and is not empty, as edit1 of the connection window
    // does.
    EXPECT_EQ(control<QLineEdit>(application->makeDirectoryWindow(), "Dir_name_box")->text(), " ");

    const ConnectionWindow& c = application->connectionWindow();
    EXPECT_EQ(control<QLineEdit>(c, "edit1")->text(), " ");
    auto* password = control<QLineEdit>(c, "edit2");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The masking character is up to the style and often is a round dot, so the style is asked for
    // this very field and must answer with an asterisk.
    EXPECT_EQ(
        password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password),
        int(u'*'));
    EXPECT_EQ(control<QListWidget>(c, "ListBox1")->selectionMode(),
              QAbstractItemView::SingleSelection);
    // Row -1 means that no connection is current at the start.
    EXPECT_EQ(control<QListWidget>(c, "ListBox1")->currentRow(), -1);
    EXPECT_EQ(control<QPushButton>(c, "Button1")->text(), "I'm Allready Connected");

    const AboutWindow& a = application->aboutWindow();
    EXPECT_EQ(control<QLabel>(a, "Title")->text(), "Quendrix");
    EXPECT_TRUE(control<QLabel>(a, "Title")->font().bold());
    EXPECT_EQ(control<QLabel>(a, "Label3")->text(), "Version  1.0");
    // The two labels must look like links: underlined, dark blue and with the hand cursor over
    // them.
    for (const QLabel* link : {control<QLabel>(a, "Label1"), control<QLabel>(a, "Label2")}) {
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 160));
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
    // Compared with the program's constants and not with text written out here, so a changed
    // address needs no change in this test.
    EXPECT_EQ(control<QLabel>(a, "Label2")->text(), MakerMailAddress);
    EXPECT_EQ(control<QLabel>(a, "Label1")->text(), MakerWebAddressShown);
}

}  // namespace
}  // namespace quendrix
