// The test run in the browser and the help page.
#include <QTimer>

#include "files/open_in_desktop.h"
#include "page/page_writer.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace quendrix {

void Tmain_window::ExplorerButton5Click() {
    app().TestRunPending = true;
    // A page that cannot be written ends the command here: the flag stays set, so the next
    // page written by any command opens it.
    MakeHtml();
    app().minimize();
}

void Tmain_window::Timer3Timer() {
    // Stopped first: a page that cannot be opened is reported once, not at every tick.
    Timer3->stop();
    // Built at the tick: a folder chosen or a title collected in the meantime counts.
    const auto& a = app();
    openInDesktop(pageFilePath(a.WorkingDir, a.project.Settings.PageTitle), OpenedThing::Page);
}

void Tmain_window::Help2Click() {
    openInDesktop(app().ProgramDir + "/" + "Quendrix Help.htm", OpenedThing::HelpPage);
}

}  // namespace quendrix
