// The six windows built for a test, with its own message boxes and a dial-up component
// with no entries.
#pragma once

#include <memory>

#include "services/services.h"
#include "shell/application.h"

namespace quendrix::testing_support {

class NoDialUp : public DialUp {
public:
    void EnumerateEntries() override {}
    void awaitEntries() override {}
    void DialEntry() override {}
    void HangUp() override {}
};

class NoDialUpFactory : public DialUpFactory {
public:
    std::unique_ptr<DialUp> create() override { return std::make_unique<NoDialUp>(); }
};

// Installs the boxes and a dial-up without entries, then builds the windows as at start-up.
inline std::unique_ptr<Application> buildWindows(MessageBoxes& boxes) {
    static NoDialUpFactory dialUp;
    Services installed;
    installed.boxes = &boxes;
    installed.dialUp = &dialUp;
    installServices(installed);
    auto application = std::make_unique<Application>();
    application->createWindows();
    return application;
}

}  // namespace quendrix::testing_support
