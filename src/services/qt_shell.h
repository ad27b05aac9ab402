// The shell's open request over QDesktopServices.
#pragma once

#include <QUrl>

#include "services/services.h"

namespace quendrix {

class QtShell final : public Shell {
public:
    OpenOutcome open(const QString& target) override;
};

// The URL the desktop is asked to open: an address when the target begins with a scheme
// of two characters or more ("https:", "mailto:"), otherwise the file URL of the path.
QUrl shellOpenUrl(const QString& target);

}  // namespace quendrix
