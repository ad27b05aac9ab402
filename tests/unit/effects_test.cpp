// SPDX-License-Identifier: MIT
#include "project/effects.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace quendrix {
namespace {

// One expected catalogue row. It lists just the labels an effect uses, so the length of the list
// doubles as the expected parameter count.
struct EffectCase {
    int index;
    const char* name;
    std::vector<const char*> labels;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing case with it
// instead of dumping the bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* out) {
    *out << c.index << " " << c.name;
}

class Effect : public ::testing::TestWithParam<EffectCase> {};

TEST_P(Effect, HasItsNameLabelsAndFlags) {
    const EffectCase& c = GetParam();
    const TEffectInfo& info = EffectCatalogue()[static_cast<std::size_t>(c.index)];
    EXPECT_EQ(EffectNames()[static_cast<std::size_t>(c.index)], c.name);
    EXPECT_EQ(info.ParamCount, c.labels.size());
    // Slots past the expected labels must be empty and switched off. For index 1, slot 0 holds
    // "Crunch Factor" and is enabled, while slots 1 to 4 are blank and disabled.
    for (std::size_t i = 0; i < 5; ++i) {
        const bool used = i < c.labels.size();
        EXPECT_EQ(info.Labels[i], used ? c.labels[i] : "") << "label " << i + 1;
        EXPECT_EQ(info.Enabled[i], used) << "flag " << i + 1;
    }
    // Addresses are compared, not contents: the lookup has to return a reference into the
    // catalogue itself, so a copy would fail here.
    EXPECT_EQ(&effectInfo(c.index), &info);
}

// Names are compared exactly, so the trailing space in "Rotate " and "Puddy " is part of what is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, Effect,
    ::testing::Values(
        EffectCase{0, "Waterbed", {"Horizontal Waves", "Vertical Waves"}},
        EffectCase{1, "Squish", {"Crunch Factor"}}, EffectCase{2, "Super Spin", {"Speed"}},
        EffectCase{3, "Line Extractor", {"Speed"}}, EffectCase{4, "Bounce", {"Amount of bounce"}},
        EffectCase{5, "Qubes", {"# of squares", "X movement", "Y movement"}},
        EffectCase{6, "Underwater", {}}, EffectCase{7, "No Effect", {}},
        EffectCase{8, "Color Extractor", {"Motion"}}, EffectCase{9, "Image Layers", {"Motion"}},
        EffectCase{10, "Cosine Squisher", {}}, EffectCase{11, "Rotate ", {"Rotate Speed"}},
        EffectCase{12, "Stretcher", {"X Stretch", "Y Stretch"}},
        EffectCase{13, "Puddy ", {"X Stretch", "Y Stretch", "Puddy Factor"}},
        EffectCase{14, "Whatever", {"Motion"}}, EffectCase{15, "Quadpool of Doom", {"Motion"}},
        EffectCase{16, "Spiral Tap", {"Motion"}}, EffectCase{17, "Vortex Prison", {"Motion"}},
        EffectCase{18, "Spiral Wrap", {"Motion"}}));

TEST(EffectCatalogue, HoldsNineteenEntriesWhoseFlagsFollowTheCount) {
    ASSERT_EQ(EffectCatalogue().size(), 19u);
    ASSERT_EQ(EffectNames().size(), 19u);
    for (const TEffectInfo& info : EffectCatalogue()) {
        EXPECT_LE(info.ParamCount, 3);
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(info.Enabled[i], i < info.ParamCount);
            EXPECT_EQ(info.Labels[i].empty(), i >= info.ParamCount);
        }
    }
}

TEST(EffectCatalogue, LooksUpOnlyTheNineteenIndexes) {
    // -1 and 19 lie directly outside the valid range 0 to 18. The extremes catch a bounds check
    // that goes wrong through narrowing or sign conversion.
    for (const int index : {-1, 19, 255, INT32_MIN, INT32_MAX})
        EXPECT_THROW(effectInfo(index), std::out_of_range) << index;
    EXPECT_NO_THROW(effectInfo(0));
    EXPECT_NO_THROW(effectInfo(18));
}

}  // namespace
}  // namespace quendrix
