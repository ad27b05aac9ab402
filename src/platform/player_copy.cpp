// SPDX-License-Identifier: MIT
#include "platform/player_copy.h"

#include <stdexcept>

#include "platform/errors.h"
#include "platform/file_ops.h"
#include "platform/paths.h"

namespace quendrix {

// Copies the player under its fixed name into the working folder and turns both an empty path and
// a failed copy into one runtime_error text that opens with the consequence for the user.
void placePlayer(const std::string& player, std::string_view workingDir) {
    const std::string willNotPlay = "The show will not play in today's browsers: its player \"" +
                                    std::string(PlayerFileName) + "\" ";
    if (player.empty())
        throw std::runtime_error(willNotPlay +
                                 "was not found beside Quendrix or in its data folders");
    try {
        CopyFileReporting(player, joinPath(workingDir, PlayerFileName));
    } catch (const EInOutError& error) {
        // The reason from ioErrorText goes in the brackets, for example "(Disk full)".
        throw std::runtime_error(willNotPlay + "could not be copied beside the page (" +
                                 error.what() + ")");
    }
}

}  // namespace quendrix
