// Choosing and creating the working directory, and deploying the applet into it.
#include "files/directory_window.h"
#include "shell/application.h"
#include "shell/main_window.h"
#include "widgets/directory_list_box.h"

#include <QPushButton>

namespace quendrix {

void TDirectoryWindow::FormCreate() {
    app().ProgramDir = DirectoryListBox1->folder().toStdString();
    Button1->setVisible(true);
}
void TDirectoryWindow::Button1Click() {}
void TDirectoryWindow::Button2Click() {}
void TDirectoryWindow::Button3Click() {}
void TmakeDirectoryWindow::Button1Click() {}
void TmakeDirectoryWindow::CancelClick() {}
void DeployApplet() {}
void Tmain_window::ExplorerButton9Click() {
    app().DirectoryWindow->show();
    app().DirectoryWindow->raise();
}

}  // namespace quendrix
