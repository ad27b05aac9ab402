// Choosing and creating the working directory, and deploying the applet into it.
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "files/directory_window.h"
#include "platform/deploy.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "widgets/directory_list_box.h"

namespace quendrix {

namespace {

// The new working folder takes over from the old one; on the first choice of the run the
// images are looked for in the new folder itself, so every image copy is a no-op.
void takeWorkingDir(const std::string& folder) {
    auto& a = app();
    a.PreviousWorkingDir = a.WorkingDir;
    a.WorkingDir = folder;
    if (a.PreviousWorkingDir.empty()) a.PreviousWorkingDir = a.WorkingDir;
}

void showWorkingDir() {
    // As well as the toolkit can show a name that is no valid text.
    app().main_window->StatusPanels[1]->setText(
        QFile::decodeName(QByteArray::fromStdString(app().WorkingDir)));
}

}  // namespace

void TDirectoryWindow::FormCreate() {
    // The folder the list opens when it is built: the program never changes its current
    // folder, so the list need not be built for it.
    app().ProgramDir = DirectoryListBox::startNativeFolder();
    controls_.write([this] { Button1->setVisible(true); });
}

void TDirectoryWindow::Button1Click() {
    hide();
}

void TDirectoryWindow::Button2Click() {
    takeWorkingDir(DirectoryListBox1->nativeFolder());
    DeployApplet();
    Button1->setVisible(true);
    showWorkingDir();
    hide();
}

void TDirectoryWindow::Button3Click() {
    app().makeDirectoryWindow->show();
    app().makeDirectoryWindow->raise();
}

void TmakeDirectoryWindow::Button1Click() {
    auto* directoryWindow = app().DirectoryWindow;
    const DirectoryWindowControls& directory = directoryWindow->ui();
    // The name is taken exactly as typed: the file system is the judge of what it accepts.
    const std::string path = joinPath(directory.DirectoryListBox1->nativeFolder(),
                                      QFile::encodeName(Dir_name_box->text()).toStdString());
    CreateDirectory(path);
    services().boxes->information(QStringLiteral("Information"),
                                  QStringLiteral("New directory created"));
    takeWorkingDir(path);
    DeployApplet();
    showWorkingDir();
    directory.Button1->setVisible(true);
    directoryWindow->hide();
    hide();
}

void TmakeDirectoryWindow::CancelClick() {
    hide();
}

void DeployApplet() {
    auto& a = app();
    const auto& slides = a.project.SlideTable;
    deployApplet({a.ProgramDir, a.PreviousWorkingDir, a.WorkingDir, a.project.Settings.SlideCount,
                  [&slides](int k) -> std::string_view { return slides[k].BkImage; }});
}

void Tmain_window::ExplorerButton9Click() {
    app().DirectoryWindow->show();
    app().DirectoryWindow->raise();
}

}  // namespace quendrix
