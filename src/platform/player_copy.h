// SPDX-License-Identifier: MIT
// The slide-show player that today's browsers run in place of the applet: a script that
// is installed with the program and is copied beside every page that names it.
#pragma once

#include <string>
#include <string_view>

namespace quendrix {

inline constexpr std::string_view PlayerFileName = "quendrix-player.js";

// Puts the player found among the program's files (`player`, empty when none holds it)
// beside a page that names it. A page without its player plays nothing, so a player that
// does not arrive is an error that says so and why (std::runtime_error). A working folder
// that holds the program's own player keeps it as it is.
void placePlayer(const std::string& player, std::string_view workingDir);

}  // namespace quendrix
