// SPDX-License-Identifier: MIT
#include "platform/system_path.h"

#include <cerrno>

#include "platform/errors.h"

namespace quendrix {

void requireSystemPath(std::string_view path) {
    // No system call has failed here, so EINVAL stands in for errno; an empty path passes.
    if (!isSystemPath(path)) raiseIoError(EINVAL);
}

}  // namespace quendrix
