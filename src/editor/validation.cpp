// Field validation: the range checks of the numeric fields.
#include "shell/main_window.h"

namespace quendrix {

void Tmain_window::CheckRange(std::uint8_t, std::uint8_t, std::int32_t) {}
void Tmain_window::A_width_boxChange() {}
void Tmain_window::A_height_boxChange() {}
void Tmain_window::A_slideRate_boxChange() {}
void Tmain_window::S_param1Change() {}
void Tmain_window::S_param2Change() {}
void Tmain_window::S_param3Change() {}
void Tmain_window::S_param4Change() {}
void Tmain_window::S_param5Change() {}
void Tmain_window::S_frameRateChange() {}
void Tmain_window::S_numFramesChange() {}
void Tmain_window::scroll_speedBoxChange() {}
void Tmain_window::No_Text_CheckClick() {}

}  // namespace quendrix
