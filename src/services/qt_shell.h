// SPDX-License-Identifier: MIT
// The shell's open request over QDesktopServices.
#pragma once

#include <QUrl>

#include "services/services.h"

namespace quendrix {

class QtShell final : public Shell {
public:
    OpenOutcome open(const std::string& target) override;
};

// The URL the desktop is asked to open: an address when the target begins with a scheme
// of two characters or more ("https:", "mailto:"), otherwise the file URL of the path,
// whose bytes that are no valid text stand percent-encoded.
QUrl shellOpenUrl(const std::string& target);

}  // namespace quendrix
