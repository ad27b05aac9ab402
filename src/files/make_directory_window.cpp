// SPDX-License-Identifier: MIT
#include "files/make_directory_window.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "files/directory_window.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "services/background_work.h"
#include "services/services.h"
#include "widgets/accessible_names.h"
#include "widgets/caption_fit.h"
#include "widgets/control_builders.h"
#include "widgets/handler_guard.h"

namespace quendrix {

// Asks for a folder name, creates that folder inside the one the directory window shows, and
// passes the new path back to that window as the working folder. Ok and Enter both lead to
// makeFolder, while Cancel only hides the dialog. The directory window is held by reference and
// must outlive this one.
MakeDirectoryWindow::MakeDirectoryWindow(DirectoryWindow& directoryWindow, QWidget* owner)
    : OnDemandWindow(owner, dialogFrame()), directoryWindow_(directoryWindow) {
    setObjectName("makeDirectoryWindow");
    setWindowTitle("Directory Name");
    fixAndCentre(this, 216, 140);
}

void MakeDirectoryWindow::layOutControls() {
    nameFrame = makeBevel(this, "Bevel1", {8, 8, 201, 73});
    buttonFrame = makeBevel(this, "Bevel2", {8, 88, 201, 41});
    nameLabel = makeLabel(this, "Label1", "Name of Directory to be created:", {24, 24, 169, 13},
                          Align::Centre);
    nameEdit = makeEdit(this, "Dir_name_box", " ", {24, 48, 169, 21});
    okButton = makePushButton(this, "Button1", "Ok", {24, 96, 75, 25});
    cancelButton = makePushButton(this, "Cancel", "Cancel", {120, 96, 75, 25});

    chainFocus({nameEdit, okButton, cancelButton});
    setOpeningFocus(nameEdit);

    connect(okButton, &QPushButton::clicked, this, guarded([this] { makeFolder(); }));
    // Enter in the name is Ok.
    connect(nameEdit, &QLineEdit::returnPressed, this, guarded([this] { makeFolder(); }));
    connect(cancelButton, &QPushButton::clicked, this, guarded([this] { hide(); }));

    evenLabelFonts(this);
    nameWindow(this, {{nameEdit, nameLabel}}, {});
}

// The steps run in order and an exception leaving one skips the rest, so the dialog then stays
// open with the typed name. The work captures path by reference, so it must have ended before this
// method returns.
void MakeDirectoryWindow::makeFolder() {
    // The name is taken exactly as typed: the file system is the judge of what it accepts.
    const std::string path =
        joinPath(directoryWindow_.shownFolder(), QFile::encodeName(nameEdit->text()).toStdString());
    // A folder on a share that has stopped answering keeps this waiting, not the windows.
    runWhileWaiting(this, [&path](Progress& progress) {
        progress.say("Making the folder");
        CreateDirectory(path);
    });
    services().boxes->information(QStringLiteral("Information"),
                                  QStringLiteral("New directory created"));
    // useFolder also copies the applet, signals the change and hides the directory window, so the
    // folder must exist by now. Only this dialog is left to hide.
    directoryWindow_.useFolder(path);
    hide();
}

}  // namespace quendrix
