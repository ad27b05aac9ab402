// Background images: Browse and typing into the image field.
#include <QLineEdit>

#include "files/working_dir_required.h"
#include "platform/file_ops.h"
#include "platform/paths.h"
#include "platform/single_line.h"
#include "platform/system_path.h"
#include "services/services.h"
#include "shell/application.h"
#include "shell/handler_guard.h"
#include "shell/main_window.h"

namespace quendrix {

void Tmain_window::ExplorerButton10Click() {
    slidePage();
    requireWorkingDir();
    const auto chosen = services().dialogs->openFile(this, moveimages);
    if (!chosen) return;
    const std::string& source = *chosen;
    // A name holding NUL would reach the system as another, shorter name.
    requireSystemPath(source);
    // Only the separator ends a folder here: ":" and "\" are ordinary characters of a name.
    // A line break in the name would break the page's line: the copy, the slide and the
    // field all take the name with each break as one blank.
    const std::string name = cleanSingleLine(bareFileName(source));
    CopyFileQuietly(source, joinPath(app().WorkingDir, name));
    TSlide& slide = app().project.currentSlide();
    slide.BkImage = name;
    setTextFromCode(S_bkImage, QString::fromStdString(slide.BkImage));
}

void Tmain_window::S_bkImageKeyUp() {
    slidePage();
    std::string typed = S_bkImage->text().toStdString();
    requireSystemPath(typed);
    app().project.currentSlide().BkImage = std::move(typed);
}

}  // namespace quendrix
