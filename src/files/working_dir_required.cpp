#include "files/working_dir_required.h"

#include <stdexcept>

#include "shell/application.h"

namespace quendrix {

void requireWorkingDir() {
    // The error box adds the final ".".
    if (app().WorkingDir.empty()) throw std::runtime_error("Choose a working directory first");
}

}  // namespace quendrix
