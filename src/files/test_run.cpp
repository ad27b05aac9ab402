// The test run in the browser and the help page.
#include "shell/main_window.h"

namespace quendrix {

void Tmain_window::ExplorerButton5Click() {}
void Tmain_window::Timer3Timer() {}
void Tmain_window::Help2Click() {}

}  // namespace quendrix
