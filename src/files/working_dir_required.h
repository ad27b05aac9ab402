// The commands that write into the working folder refuse to run before one is chosen: an
// empty folder would put their files into the file system's root.
#pragma once

namespace quendrix {

// Raises "Choose a working directory first" while WorkingDir is empty.
void requireWorkingDir();

}  // namespace quendrix
