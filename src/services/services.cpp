// SPDX-License-Identifier: MIT
#include "services/services.h"

namespace quendrix {

namespace {
// Built on first use with null pointers, which is what services() gives until installServices()
// runs.
Services& installedServices() {
    static Services current;
    return current;
}
}  // namespace

// Never answers Cancel, even when withCancel is true.
Answer MessageBoxes::ask(const QString& caption, const QString& text, bool /*withCancel*/,
                         Answer /*defaultAnswer*/) {
    return question(caption, text) ? Answer::Yes : Answer::No;
}

Services& services() {
    return installedServices();
}

// Copies only the pointers, so the objects behind them must outlive their use.
void installServices(const Services& installed) {
    installedServices() = installed;
}

}  // namespace quendrix
