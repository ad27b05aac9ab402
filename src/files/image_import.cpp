// Background images: Browse and typing into the image field.
#include "shell/main_window.h"

namespace quendrix {

void Tmain_window::ExplorerButton10Click() {}
void Tmain_window::S_bkImageKeyUp() {}

}  // namespace quendrix
