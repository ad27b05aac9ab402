// The working-directory dialog and the new-folder dialog: their controls at their fixed
// places, and their wiring.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "files/directory_window.h"
#include "shell/accessibility.h"
#include "shell/control_builders.h"
#include "shell/handler_guard.h"
#include "widgets/caption_fit.h"
#include "widgets/directory_list_box.h"
#include "widgets/drive_combo_box.h"

namespace quendrix {

TDirectoryWindow::TDirectoryWindow(QWidget* owner) : QWidget(owner, dialogFrame()) {
    setObjectName("DirectoryWindow");
    setWindowTitle("Working directory");
    fixAndCentre(this, 291, 224);
}

// Button1 is Cancel here, while in TmakeDirectoryWindow Button1 is Ok. Each run creates new child
// widgets and connections, so call it through ui() and not directly.
void TDirectoryWindow::buildControls() {
    Label1 = makeLabel(this, "Label1", "Chose the directory to build the applet", {8, 8, 281, 17},
                       Align::Centre);
    // The frames come before the controls that lie on them, because Qt stacks later siblings on
    // top. Bevel1 spans y 32 to 217, which takes in the list (40 to 172) and the drive box (192 to
    // 211).
    Bevel1 = makeBevel(this, "Bevel1", {8, 32, 177, 185});
    Bevel2 = makeBevel(this, "Bevel2", {192, 32, 92, 185});
    // The list opens the process's current folder as it is built.
    DirectoryListBox1 = placed(new DirectoryListBox(this), "DirectoryListBox1", {16, 40, 161, 132});
    DriveComboBox1 = placed(new DriveComboBox(this), "DriveComboBox1", {16, 192, 161, 19});
    DriveComboBox1->setDirList(DirectoryListBox1);
    Button3 = makePushButton(this, "Button3", "Make Folder", {200, 40, 75, 25});
    Button2 = makePushButton(this, "Button2", "Ok", {200, 152, 75, 25});
    Button1 = makePushButton(this, "Button1", "Cancel", {200, 184, 75, 25});
    // An explicit hide outlasts the showing of the parent, so Cancel stays out of sight until it
    // is shown by its own call.
    Button1->hide();

    chainFocus({DriveComboBox1, DirectoryListBox1, Button1, Button2, Button3});

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded([this] { Button3Click(); }));

    evenLabelFonts(this);
}

TmakeDirectoryWindow::TmakeDirectoryWindow(QWidget* owner) : QWidget(owner, dialogFrame()) {
    setObjectName("makeDirectoryWindow");
    setWindowTitle("Directory Name");
    fixAndCentre(this, 216, 140);
}

void TmakeDirectoryWindow::buildControls() {
    Bevel1 = makeBevel(this, "Bevel1", {8, 8, 201, 73});
    Bevel2 = makeBevel(this, "Bevel2", {8, 88, 201, 41});
    Label1 = makeLabel(this, "Label1", "Name of Directory to be created:", {24, 24, 169, 13},
                       Align::Centre);
    Dir_name_box = makeEdit(this, "Dir_name_box", " ", {24, 48, 169, 21});
    Button1 = makePushButton(this, "Button1", "Ok", {24, 96, 75, 25});
    Cancel = makePushButton(this, "Cancel", "Cancel", {120, 96, 75, 25});

    chainFocus({Dir_name_box, Button1, Cancel});

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Cancel, &QPushButton::clicked, this, guarded([this] { CancelClick(); }));

    evenLabelFonts(this);
}

const DirectoryWindowControls& TDirectoryWindow::ui() {
    controls_.build([this] {
        buildControls();
        applyAccessibleNames(*this);
    });
    return *this;
}

void TDirectoryWindow::setVisible(bool visible) {
    // Before the first show, so that the controls are laid out and painted with the window.
    if (visible) ui();
    QWidget::setVisible(visible);
}

const MakeDirectoryWindowControls& TmakeDirectoryWindow::ui() {
    controls_.build([this] {
        buildControls();
        applyAccessibleNames(*this);
    });
    return *this;
}

// Hiding passes straight through, so a dialog that was never shown is not built just to be hidden.
void TmakeDirectoryWindow::setVisible(bool visible) {
    // Before the first show, so that the controls are laid out and painted with the window.
    if (visible) ui();
    QWidget::setVisible(visible);
}

}  // namespace quendrix
