// Snippet export: Save, Save As, the HTML tab's Save and Copy.
#include "shell/main_window.h"

namespace quendrix {

void Tmain_window::SaveSnippetAs() {}
void Tmain_window::SaveSnippet() {}
void Tmain_window::CopySnippet() {}
void Tmain_window::ExplorerButton3Click() {}
void Tmain_window::ExplorerButton4Click() {}
void Tmain_window::Save1Click() {}
void Tmain_window::SaveAs1Click() {}

}  // namespace quendrix
