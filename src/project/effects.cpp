// SPDX-License-Identifier: MIT
#include "project/effects.h"

#include <stdexcept>

namespace quendrix {

namespace {

// Builds one catalogue entry from up to three labels. Labels are filled from the left, because the
// count is taken from the last one that is not empty.
constexpr TEffectInfo effect(std::string_view p1 = {}, std::string_view p2 = {},
                             std::string_view p3 = {}) {
    // With "X Stretch" and "Y Stretch", p3 is empty and p2 is not, so the count is 2. A gap would
    // not be noticed: an empty p2 before a filled p3 still counts 3 and enables a field without a
    // label.
    const std::uint8_t count = p3.empty() ? (p2.empty() ? (p1.empty() ? 0 : 1) : 2) : 3;
    // Enabled follows from the count: 2 gives true, true, false, false, false. Slots four and five
    // stay blank and disabled for every effect.
    return TEffectInfo{
        count, {p1, p2, p3, {}, {}}, {count >= 1, count >= 2, count >= 3, false, false}};
}

// The tables are laid out as tables.
// clang-format off
constexpr std::array<TEffectInfo, EffectCount> Catalogue = {
    effect("Horizontal Waves", "Vertical Waves"),        // Waterbed
    effect("Crunch Factor"),                             // Squish
    effect("Speed"),                                     // Super Spin
    effect("Speed"),                                     // Line Extractor
    effect("Amount of bounce"),                          // Bounce
    effect("# of squares", "X movement", "Y movement"),  // Qubes
    effect(),                                            // Underwater
    effect(),                                            // No Effect
    effect("Motion"),                                    // Color Extractor
    effect("Motion"),                                    // Image Layers
    effect(),                                            // Cosine Squisher
    effect("Rotate Speed"),                              // Rotate
    effect("X Stretch", "Y Stretch"),                    // Stretcher
    effect("X Stretch", "Y Stretch", "Puddy Factor"),    // Puddy
    effect("Motion"),                                    // Whatever
    effect("Motion"),                                    // Quadpool of Doom
    effect("Motion"),                                    // Spiral Tap
    effect("Motion"),                                    // Vortex Prison
    effect("Motion"),                                    // Spiral Wrap
};

// Must keep the order of Catalogue, as one index serves both: 11 is "Rotate " here and the "Rotate
// Speed" entry there. A name too few would still compile and leave an empty last item.
constexpr std::array<std::string_view, EffectCount> Names = {
    "Waterbed",        "Squish",        "Super Spin",      "Line Extractor",   "Bounce",
    "Qubes",           "Underwater",    "No Effect",       "Color Extractor",  "Image Layers",
    "Cosine Squisher", "Rotate ",       "Stretcher",       "Puddy ",           "Whatever",
    "Quadpool of Doom", "Spiral Tap",   "Vortex Prison",   "Spiral Wrap"};

}  // namespace
// clang-format on

const std::array<TEffectInfo, EffectCount>& EffectCatalogue() {
    return Catalogue;
}

const std::array<std::string_view, EffectCount>& EffectNames() {
    return Names;
}

const TEffectInfo& effectInfo(int index) {
    // The check comes before the cast, since -1 would turn into a huge unsigned index and
    // operator[] checks nothing. 18 passes, 19 throws.
    if (index < 0 || index >= EffectCount) throw std::out_of_range("no such effect");
    return Catalogue[static_cast<std::size_t>(index)];
}

}  // namespace quendrix
