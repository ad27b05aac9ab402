#include "files/open_in_desktop.h"

#include <QString>
#include <stdexcept>

#include "services/services.h"

namespace quendrix {

namespace {

bool isMailLink(const std::string& target) {
    return target.rfind("mailto:", 0) == 0;
}

// The last name of a path: the user knows the folders from the status bar, and a name is
// what the message must carry.
std::string lastName(const std::string& path) {
    const std::string::size_type slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The error box adds the final ".".
std::string notOpenedText(const std::string& target, OpenedThing what, OpenOutcome outcome) {
    const std::string browser =
        " in a web browser. Check that a web browser is set up as the desktop's default";
    switch (what) {
        case OpenedThing::Page: {
            const std::string page =
                "Quendrix could not open the page \"" + lastName(target) + "\"";
            if (outcome == OpenOutcome::FileMissing)
                return page +
                       " because the working directory holds no such file. Press Test "
                       "Applet to write it again";
            return page + browser;
        }
        case OpenedThing::HelpPage: {
            const std::string help =
                "Quendrix could not open the page \"" + lastName(target) + "\"";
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
    const OpenOutcome outcome = services().shell->open(QString::fromStdString(target));
    if (outcome != OpenOutcome::Opened)
        throw std::runtime_error(notOpenedText(target, what, outcome));
}

}  // namespace quendrix
