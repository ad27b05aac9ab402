// SPDX-License-Identifier: MIT
#include "files/open_in_desktop.h"

#include <stdexcept>

#include "page/page_writer.h"
#include "platform/paths.h"
#include "platform/program_files.h"
#include "services/services.h"

namespace quendrix {

namespace {

bool isMailLink(const std::string& target) {
    return target.rfind("mailto:", 0) == 0;
}

// The page is named by its file name: the user knows the folders from the status bar. The
// error box adds the final ".".
std::string notOpenedText(const std::string& target, OpenedThing what, OpenOutcome outcome) {
    const std::string browser =
        " in a web browser. Check that a web browser is set up as the desktop's default";
    switch (what) {
        case OpenedThing::Page: {
            const std::string page =
                "Quendrix could not open the page \"" + bareFileName(target) + "\"";
            if (outcome == OpenOutcome::FileMissing)
                return page +
                       " because the working directory holds no such file. Press Test "
                       "Applet to write it again";
            return page + browser;
        }
        case OpenedThing::HelpPage: {
            // The help page's path is joined with "/" on every platform.
            const std::string name = target.substr(target.find_last_of('/') + 1);
            const std::string help = "Quendrix could not open the page \"" + name + "\"";
            if (outcome == OpenOutcome::FileMissing)
                return help +
                       " because there is no such file in the folder Quendrix was "
                       "started in. Start Quendrix in the folder that holds it";
            return help + browser;
        }
        case OpenedThing::Link:
            if (isMailLink(target))
                return "Quendrix could not open the mail link \"" + target +
                       "\" in a mail program. Check that a mail program is set up as the "
                       "desktop's default";
            return "Quendrix could not open the page \"" + target + "\"" + browser;
    }
    return "Quendrix could not open \"" + target + "\"";
}

}  // namespace

void openInDesktop(const std::string& target, OpenedThing what) {
    const OpenOutcome outcome = services().shell->open(target);
    if (outcome != OpenOutcome::Opened)
        throw std::runtime_error(notOpenedText(target, what, outcome));
}

void openTestPage(const ProgramState& state) {
    openInDesktop(pageFilePath(state.workingDir, state.project.Settings.PageTitle),
                  OpenedThing::Page);
}

void openHelpPage(const ProgramState& state) {
    // Where it is installed, or else beside the folder the program was started in, where the
    // desktop then reports it missing.
    openInDesktop(state.programFile(HelpPageFileName), OpenedThing::HelpPage);
}

}  // namespace quendrix
