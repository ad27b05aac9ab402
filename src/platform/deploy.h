// SPDX-License-Identifier: MIT
// Filling a working folder with what the applet page needs beside it: the two class files
// from the program's folder and the slides' images from the former working folder.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/progress.h"

namespace quendrix {

inline constexpr std::string_view ClassFileNames[] = {"quendrix1.class", "quendrix2.class"};

struct DeploySources {
    std::string_view programDir;
    std::string_view previousWorkingDir;
    std::string_view workingDir;
    // The slide count as the project holds it: text, read by the number parse.
    std::string_view slideCount;
    // BkImage of slide k, for k from 1.
    std::function<std::string_view(int)> bkImage;
    // Where each class file lies, in the order of ClassFileNames; one left empty is taken
    // from programDir.
    std::array<std::string_view, 2> classFiles{};
};

// Copies the class files, then the image of every slide from 1 to the slide count taken
// modulo 256, in ascending order. Every copy goes on whatever became of the one before.
// When the former working folder is the working folder itself, the images are not looked
// at: each would be copied onto itself.
// Raises EConvertError after the class files when the slide count is not a number.
// Each copy is told to `progress`, when given, before it starts: "1 of 2 class files", then
// "12 of 254 pictures" (one for each slide counted, copied or not).
void deployApplet(const DeploySources& sources, Progress* progress = nullptr);

}  // namespace quendrix
