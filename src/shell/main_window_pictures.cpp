// SPDX-License-Identifier: MIT
// Pictures by the handful: File > Add Pictures and picture files dropped on the window, each
// a new slide after the last; a picture dropped on the picture field, taken as Browse takes
// one; the field's tooltip with the slide's picture; and the status bar's short messages.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <functional>

#include "files/background_image.h"
#include "files/picture_files.h"
#include "platform/paths.h"
#include "services/background_work.h"
#include "shell/main_window.h"
#include "widgets/handler_guard.h"

namespace quendrix {

namespace {

// The local picture files a drag carries, in its order, as the system's bytes.
std::vector<std::string> droppedPictures(const QMimeData* data) {
    std::vector<std::string> pictures;
    if (!data || !data->hasUrls()) return pictures;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile()) continue;
        std::string path = QFile::encodeName(url.toLocalFile()).toStdString();
        if (hasPictureSuffix(path)) pictures.push_back(std::move(path));
    }
    return pictures;
}

// Takes the drag when it carries a picture; a drag of anything else is left to others.
bool takeDrag(QDragMoveEvent* event) {
    if (droppedPictures(event->mimeData()).empty()) return false;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
}

}  // namespace

void MainWindow::askForPictures() {
    // Before the dialog, as Browse asks: there is nowhere to copy the pictures yet.
    state_.requireWorkingDir();
    const auto chosen = services().dialogs->openFiles(this, addPicturesDialogSettings());
    if (!chosen || chosen->empty()) return;
    addPictures(*chosen);
}

void MainWindow::addPictures(const std::vector<std::string>& pictures) {
    state_.requireWorkingDir();
    // The copies go on the work thread while the windows wait, taking no input.
    editor_.addPictures(
        pictures, state_.workingDir,
        [this](const std::function<void(Progress&)>& copies) { runWhileWaiting(this, copies); });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!takeDrag(event)) event->ignore();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!takeDrag(event)) event->ignore();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const std::vector<std::string> pictures = droppedPictures(event->mimeData());
    if (pictures.empty()) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    runHandler([this, pictures] { addPictures(pictures); });
}

bool MainWindow::dropOnPictureField(QEvent* event) {
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            return takeDrag(static_cast<QDragMoveEvent*>(event));
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::string> pictures = droppedPictures(drop->mimeData());
            // Text dropped on the field is the field's own business.
            if (pictures.empty()) return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            // A slide has one picture: the first of those dropped.
            const std::string& first = pictures.front();
            runHandler([this, first] { usePictureFile(first); });
            return true;
        }
        default:
            return false;
    }
}

void MainWindow::usePictureFile(const std::string& path) {
    ensureSlidePage();
    state_.requireWorkingDir();
    // The copy goes on the work thread while the windows wait, taking no input; the slide
    // that takes the name is the one current now, since nothing can move to another meanwhile.
    std::string name;
    runWhileWaiting(this, [&](Progress& progress) {
        progress.count(1, 1, Pictures);
        name = importBackgroundImage(state_, path);
    });
    setTextFromCode(imageEdit, QString::fromStdString(name));
}

void MainWindow::showPictureTip() {
    if (!slidePageBuilt()) return;
    const std::string name = imageEdit->text().toStdString();
    // Before a working folder is chosen the picture is nowhere the page could name it.
    const std::string path =
        state_.workingDir.empty() ? std::string() : joinPath(state_.workingDir, name);
    imageEdit->setToolTip(pictureToolTip(name, path, widthEdit->text().toStdString(),
                                         heightEdit->text().toStdString()));
}

void MainWindow::showStatusMessage(const QString& text) {
    // A message hides the panels while it shows; they come back as they were when it ends.
    statusBar->showMessage(text);
    messageTimer->start();
}

}  // namespace quendrix
