// The six windows built for a test, with its own message boxes (or silent ones) and a
// dial-up component with no entries.
#pragma once

#include <memory>

#include "editor/font_window.h"
#include "files/directory_window.h"
#include "links/link_windows.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/main_window.h"

namespace quendrix::testing_support {

// Message boxes that show nothing and answer every question with No.
class SilentBoxes : public MessageBoxes {
public:
    void message(const QString&, const QString&) override {}
    void information(const QString&, const QString&) override {}
    bool question(const QString&, const QString&) override { return false; }
    void error(const QString&, const QString&) override {}
};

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

// The windows that start hidden, and the main window's pages "Slide " and "HTML", build their
// controls on first use: for tests that look at every window's controls at once.
inline void buildHiddenControls(Application& application) {
    application.main_window->slidePage();
    application.main_window->htmlPage();
    application.AboutWindow->ui();
    application.connection_window->ui();
    application.font_window->ui();
    application.DirectoryWindow->ui();
    application.makeDirectoryWindow->ui();
}

}  // namespace quendrix::testing_support
