// The test run in the browser and the help page.
#include <QTimer>

#include "page/page_writer.h"
#include "services/services.h"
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
    // Built at the tick: a folder chosen or a title collected in the meantime counts.
    const auto& a = app();
    services().shell->open(pageFilePath(a.WorkingDir, a.project.Settings.PageTitle));
    Timer3->stop();
}

void Tmain_window::Help2Click() {
    services().shell->open(app().ProgramDir + "/" + "Quendrix Help.htm");
}

}  // namespace quendrix
