// Slide navigation, the parameter panel, the colour swatches and Reset All.
#include "shell/main_window.h"

namespace quendrix {

void Tmain_window::ShowSlide(std::int8_t, bool) {}
void Tmain_window::RefreshParamPanel() {}
void Tmain_window::ExplorerButton1Click() {}
void Tmain_window::ExplorerButton2Click() {}
void Tmain_window::S_effectTypeChange() {}
void Tmain_window::A_numSlides_boxChange() {}
void Tmain_window::A_alignment_boxChange() {}
void Tmain_window::SlideSwatchClick(const SlideColor&) {}
void Tmain_window::Image1Click() {}
void Tmain_window::Image2Click() {}
void Tmain_window::Image3Click() {}
void Tmain_window::Image4Click() {}
void Tmain_window::Image5Click() {}
void Tmain_window::Image6Click() {}
void Tmain_window::Image7Click() {}
void Tmain_window::Image8Click() {}
void Tmain_window::Image9Click() {}
void Tmain_window::Image10Click() {}
void Tmain_window::Image11Click() {}
void Tmain_window::Image12Click() {}
void Tmain_window::Image13Click() {}
void Tmain_window::Image14Click() {}
void Tmain_window::Image15Click() {}
void Tmain_window::Image16Click() {}
void Tmain_window::ResetAll() {}
void Tmain_window::ExplorerButton8Click() {}

}  // namespace quendrix
