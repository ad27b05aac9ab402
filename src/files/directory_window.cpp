// SPDX-License-Identifier: MIT
#include "files/directory_window.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <filesystem>
#include <system_error>

#include "files/working_folder.h"
#include "services/background_work.h"
#include "widgets/accessible_names.h"
#include "widgets/caption_fit.h"
#include "widgets/control_builders.h"
#include "widgets/directory_list_box.h"
#include "widgets/drive_combo_box.h"
#include "widgets/handler_guard.h"

namespace quendrix {

DirectoryWindow::DirectoryWindow(ProgramState& state, QWidget* owner)
    : OnDemandWindow(owner, dialogFrame()), state_(state) {
    setObjectName("DirectoryWindow");
    setWindowTitle("Working directory");
    fixAndCentre(this, 291, 224);
}

void DirectoryWindow::layOutControls() {
    captionLabel = makeLabel(this, "Label1", "Chose the directory to build the applet",
                             {8, 8, 281, 17}, Align::Centre);
    listFrame = makeBevel(this, "Bevel1", {8, 32, 177, 185});
    buttonFrame = makeBevel(this, "Bevel2", {192, 32, 92, 185});
    // The list opens the process's current folder as it is built.
    folderList = placed(new DirectoryListBox(this), "DirectoryListBox1", {16, 40, 161, 132});
    driveBox = placed(new DriveComboBox(this), "DriveComboBox1", {16, 192, 161, 19});
    driveBox->setDirList(folderList);
    makeFolderButton = makePushButton(this, "Button3", "Make Folder", {200, 40, 75, 25});
    okButton = makePushButton(this, "Button2", "Ok", {200, 152, 75, 25});
    cancelButton = makePushButton(this, "Button1", "Cancel", {200, 184, 75, 25});
    cancelButton->hide();

    chainFocus({driveBox, folderList, cancelButton, okButton, makeFolderButton});
    // After Set Directory the folders are what the user goes through first.
    setOpeningFocus(folderList);

    connect(cancelButton, &QPushButton::clicked, this, guarded([this] { hide(); }));
    connect(okButton, &QPushButton::clicked, this,
            guarded([this] { useFolder(folderList->nativeFolder()); }));
    connect(makeFolderButton, &QPushButton::clicked, this,
            guarded([this] { emit makeFolderAsked(); }));

    evenLabelFonts(this);
    nameWindow(this, {{folderList, captionLabel}}, {{driveBox, "Drive"}});
}

void DirectoryWindow::start() {
    // The folder the list opens when it is built: the program never changes its current
    // folder, so the list need not be built for it.
    state_.programDir = DirectoryListBox::startNativeFolder();
    whenBuilt([this] { cancelButton->setVisible(true); });
}

void DirectoryWindow::showForFirstChoice() {
    show();
    cancelButton->hide();
}

std::string DirectoryWindow::shownFolder() {
    buildControls();
    return folderList->nativeFolder();
}

namespace {

void openQuietly(DirectoryListBox* list, const std::string& folder) {
    std::error_code ignored;
    if (folder.empty() || !std::filesystem::is_directory(folder, ignored)) return;
    try {
        list->openNativeFolder(folder);
    } catch (const std::exception&) {
        // The list keeps the folder it has: nothing was asked of the user.
    }
}

}  // namespace

void DirectoryWindow::openFirst(const std::string& folder) {
    whenBuilt([this, folder] { openQuietly(folderList, folder); });
}

void DirectoryWindow::tookFolderOfOpenedPage() {
    buildControls();
    openQuietly(folderList, state_.workingDir);
    cancelButton->setVisible(true);
    hide();
}

void DirectoryWindow::useFolder(const std::string& folder) {
    state_.takeWorkingDir(folder);
    // The copies go on the work thread while the windows wait, taking no input: nothing that
    // the copies read can change meanwhile.
    runWhileWaiting(this, [this](Progress& progress) { deployApplet(state_, &progress); });
    buildControls();
    cancelButton->setVisible(true);
    emit workingDirChanged();
    hide();
}

}  // namespace quendrix
