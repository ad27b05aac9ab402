// SPDX-License-Identifier: MIT
// What assistive tools announce for the controls of the six windows: every control that
// takes the keyboard focus or a click has a name, fields are named by their labels, spinners
// like their fields, swatches by their colours, and the parameter fields follow the
// captions of the chosen effect.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/about_window.h"
#include "links/connection_window.h"
#include "project/effects.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "test_windows.h"
#include "widgets/accessible_names.h"
#include "widgets/clickable_label.h"
#include "widgets/color_swatch.h"
#include "widgets/handler_guard.h"
#include "widgets/up_down.h"

namespace quendrix {
namespace {

class AccessibleNames : public ::testing::Test {
protected:
    void SetUp() override {
        boxes.answerYes = true;
        application = testing_support::buildWindows(boxes);
        testing_support::buildHiddenControls(*application);
    }
    void TearDown() override {
        application.reset();
        EXPECT_TRUE(boxes.errors().empty());
    }

    std::vector<QWidget*> allWindows() const {
        const Application& a = *application;
        return {&a.mainWindow(), &a.aboutWindow(),     &a.connectionWindow(),
                &a.fontWindow(), &a.directoryWindow(), &a.makeDirectoryWindow()};
    }

    QWidget* windowNamed(const QString& name) const {
        for (QWidget* window : allWindows())
            if (window->objectName() == name) return window;
        return nullptr;
    }

    // A control of the window itself; the windows kept on top are the main window's children.
    QWidget* ownControl(const QString& window, const QString& name) const {
        QWidget* top = windowNamed(window);
        if (top == nullptr) return nullptr;
        for (QWidget* widget : top->findChildren<QWidget*>(name))
            if (widget->window() == top) return widget;
        return nullptr;
    }

    // The user picks an effect: the list shows it and its handler runs; the names follow
    // once the loop has taken the queued update.
    void chooseEffect(int index) {
        auto* box = control<QComboBox>(application->mainWindow(), "S_effectType");
        box->setCurrentIndex(index);
        emit box->activated(index);
        QCoreApplication::processEvents();
    }

    testing_support::RecordingBoxes boxes;
    std::unique_ptr<Application> application;
};

bool takesFocusOrClicks(const QWidget* widget) {
    return widget->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const ColorSwatch*>(widget) ||
           qobject_cast<const ClickableLabel*>(widget) || qobject_cast<const UpDown*>(widget);
}

// The name an assistive tool reads through the toolkit's accessibility interface.
QString announcedName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST_F(AccessibleNames, EveryControlThatTakesFocusOrAClickHasAName) {
    int checked = 0;
    for (QWidget* window : allWindows()) {
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            // The toolkit's own parts of a control (a list's scroll bars, a drop-down's
            // popup) are named by the toolkit.
            const QString name = widget->objectName();
            if (widget->window() != window || name.isEmpty() || name.startsWith("qt_")) continue;
            if (!takesFocusOrClicks(widget)) continue;
            SCOPED_TRACE((window->objectName() + "." + name).toStdString());
            EXPECT_FALSE(widget->accessibleName().trimmed().isEmpty());
            // On Linux a drop-down announces its choice; its label comes as a relation.
            if (!qobject_cast<QComboBox*>(widget)) {
                EXPECT_EQ(announcedName(widget), widget->accessibleName());
            }
            ++checked;
        }
        for (const UpDown* spinner : window->findChildren<UpDown*>())
            for (QToolButton* arrow : spinner->findChildren<QToolButton*>()) {
                SCOPED_TRACE(spinner->objectName().toStdString());
                EXPECT_TRUE(arrow->accessibleName().startsWith(spinner->accessibleName() + " "));
                ++checked;
            }
    }
    // Every window's controls were reached: the main window alone has more than 60.
    EXPECT_GT(checked, 100);
}

TEST_F(AccessibleNames, ControlsAreNamedByCaptionLabelOrColour) {
    struct Case {
        const char* window;
        const char* control;
        const char* name;
    };
    const std::vector<Case> cases = {
        {"main_window", "A_width_box", "Applet Width"},
        {"main_window", "UpDown3", "Applet Width"},
        {"main_window", "A_numSlides_box", "Number of Slides"},
        {"main_window", "A_linkTo", "If the Applet is clicked go to page"},
        {"main_window", "A_alignment_box", "Align Applet"},
        {"main_window", "No_Text_Check", "No text"},
        {"main_window", "UpDown7", "Text Scroll Speed"},
        {"main_window", "html_box", "Copy the following HTML code and paste it on your page."},
        {"main_window", "ExplorerButton3", "Copy"},
        {"main_window", "ExplorerButton6", "Make HTML"},
        {"main_window", "S_effectType", "Effect"},
        {"main_window", "color_label", "Current Color"},
        {"main_window", "Image2", "Black"},
        {"main_window", "Image15", "White"},
        {"main_window", "Image7", "Lime"},
        {"font_window", "fntsize", "Font Size"},
        {"font_window", "italic", "Italic"},
        {"font_window", "Image25", "Black"},
        {"font_window", "Image1", "lightGray"},
        {"font_window", "Edit1", "Current Color"},
        {"font_window", "ExplorerButton1", "Ok"},
        {"DirectoryWindow", "DriveComboBox1", "Drive"},
        {"DirectoryWindow", "Button3", "Make Folder"},
        {"makeDirectoryWindow", "Dir_name_box", "Name of Directory to be created"},
        {"connection_window", "ListBox1", "Connect with"},
        {"connection_window", "edit2", "Password"},
        {"connection_window", "Button1", "I'm Allready Connected"},
        {"AboutWindow", "Label2", MakerMailAddress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << "." << c.control);
        QWidget* widget = ownControl(c.window, c.control);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->accessibleName(), c.name);
    }
}

TEST_F(AccessibleNames, FieldsAreLabelledByTheLabelsBesideThem) {
    struct Case {
        const char* window;
        const char* control;
        const char* label;
    };
    const std::vector<Case> cases = {
        {"main_window", "S_effectType", "Label7"},
        {"main_window", "A_alignment_box", "Label11"},
        {"main_window", "S_param2", "Param_label2"},
        {"main_window", "color_label", "Label12"},
        {"font_window", "fntsize", "Label2"},
        {"connection_window", "edit1", "Label2"},
        {"makeDirectoryWindow", "Dir_name_box", "Label1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window << "." << c.control);
        QWidget* field = ownControl(c.window, c.control);
        QWidget* label = ownControl(c.window, c.label);
        ASSERT_NE(field, nullptr);
        ASSERT_NE(label, nullptr);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(face, nullptr);
        bool labelled = false;
        for (const auto& [other, relation] : face->relations(QAccessible::Label))
            labelled = labelled || other->object() == label;
        EXPECT_TRUE(labelled);
    }
}

TEST_F(AccessibleNames, CaptionsBecomeNames) {
    const std::vector<std::pair<QString, QString>> cases = {
        {"Applet Width", "Applet Width"},
        {"Copy ", "Copy"},
        {"User Name:", "User Name"},
        {"E&xit", "Exit"},
        {"Salt && Pepper", "Salt & Pepper"},
        {" Working Directory", "Working Directory"},
        {"", ""},
    };
    for (const auto& [caption, name] : cases)
        EXPECT_EQ(nameFromCaption(caption), name) << caption.toStdString();
}

TEST_F(AccessibleNames, ParameterFieldsFollowTheChosenEffect) {
    const MainWindow& w = application->mainWindow();
    const auto& catalogue = EffectCatalogue();
    // From the last effect back to the first, so that every choice changes the list.
    for (int effect = static_cast<int>(catalogue.size()) - 1; effect >= 0; --effect) {
        chooseEffect(effect);
        const TEffectInfo& info = catalogue.at(static_cast<std::size_t>(effect));
        for (std::size_t i = 0; i < ParamEditNames.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "effect " << effect << ", field " << i + 1);
            const QString expected =
                info.Enabled[i] ? QString::fromUtf8(info.Labels[i].data(),
                                                    static_cast<qsizetype>(info.Labels[i].size()))
                                : QString("Parameter %1").arg(i + 1);
            EXPECT_EQ(control<QLineEdit>(w, ParamEditNames[i])->accessibleName(), expected);
            EXPECT_EQ(control<UpDown>(w, ParamSpinnerNames[i])->accessibleName(), expected);
        }
    }
}

TEST_F(AccessibleNames, ParameterFieldsFollowTheSlideShown) {
    MainWindow& w = application->mainWindow();
    // The start-up step unlocks the window for the clicks.
    tick(control<QTimer>(w, "Timer1"));
    Project& project = application->state().project;
    project.Settings.SlideCount = "2";
    control<QLineEdit>(w, "A_numSlides_box")->setText("2");
    // Slide 2 uses an effect of three parameters; slide 1 keeps the first effect's two.
    project.SlideTable[2].Effect = "5";
    click(w, "ExplorerButton2");
    QCoreApplication::processEvents();
    ASSERT_EQ(control<QComboBox>(w, "S_effectType")->currentIndex(), 5);
    EXPECT_EQ(control<QLineEdit>(w, "S_param3")->accessibleName(), "Y movement");
    EXPECT_EQ(control<UpDown>(w, "ud4")->accessibleName(), "Y movement");

    click(w, "ExplorerButton1");
    QCoreApplication::processEvents();
    EXPECT_EQ(control<QLineEdit>(w, "S_param1")->accessibleName(), "Horizontal Waves");
    EXPECT_EQ(control<QLineEdit>(w, "S_param3")->accessibleName(), "Parameter 3");
}

TEST_F(AccessibleNames, NamesGivenAgainAsPagesAreBuiltStillFollowTheEffect) {
    // The page "HTML" built after the page "Slide " names the window's controls once more.
    auto fresh = testing_support::buildWindows(boxes);
    fresh.swap(application);
    fresh.reset();
    MainWindow& w = application->mainWindow();
    w.ensureSlidePage();
    w.ensureHtmlPage();
    chooseEffect(1);
    EXPECT_EQ(control<QLineEdit>(w, "S_param1")->accessibleName(), "Crunch Factor");
    EXPECT_EQ(control<QLineEdit>(w, "A_width_box")->accessibleName(), "Applet Width");
}

}  // namespace
}  // namespace quendrix
