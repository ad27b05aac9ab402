#include "platform/player_copy.h"

#include "platform/file_ops.h"
#include "platform/paths.h"

namespace quendrix {

void copyPlayer(std::string_view programDir, std::string_view workingDir) {
    CopyFileQuietly(joinPath(programDir, PlayerFileName), joinPath(workingDir, PlayerFileName));
}

}  // namespace quendrix
