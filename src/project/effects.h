// SPDX-License-Identifier: MIT
// The effect catalogue: for each of the applet's 19 effects, how many parameters it uses
// and what each parameter field is called.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quendrix {

struct TEffectInfo {
    std::uint8_t ParamCount;
    std::array<std::string_view, 5> Labels;
    std::array<bool, 5> Enabled;
};

inline constexpr int EffectCount = 19;

// Indexed 0 to 18, in the order of the effect box.
const std::array<TEffectInfo, EffectCount>& EffectCatalogue();

// The items of the effect box, in catalogue order ("Rotate " and "Puddy " end in a blank).
const std::array<std::string_view, EffectCount>& EffectNames();

// The catalogue entry for an index 0 to 18; throws std::out_of_range for any other.
const TEffectInfo& effectInfo(int index);

}  // namespace quendrix
