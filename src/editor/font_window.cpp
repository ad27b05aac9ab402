// The text font dialog's handlers.
#include "editor/font_window.h"

namespace quendrix {

void Tfont_window::ExplorerButton1Click() {}
void Tfont_window::ExplorerButton7Click() {}
void Tfont_window::FontSwatchClick(const FontColor&) {}

}  // namespace quendrix
