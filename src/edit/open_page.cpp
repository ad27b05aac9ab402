// SPDX-License-Identifier: MIT
// Open Page: the editor takes over the project that the page reader read and shows it.
#include <utility>

#include "edit/editor.h"
#include "edit/raised_flag.h"

namespace quendrix {

void Editor::showOpenedPage(const OpenedPage& page) {
    // A page "Slide " built on first reach gets its start now, into the project that is
    // about to go, not in the middle of showing the new one.
    view_.index(Field::Effect);
    // The count's rule would otherwise put the old slide's parameter fields into slide 1.
    const RaisedFlag showing(resetting_);

    std::string title =
        page.hasTitle ? page.project.Settings.PageTitle : view_.text(Field::PageTitle);
    project_.Settings = page.project.Settings;
    project_.Settings.PageTitle = title;
    project_.SlideTable = page.project.SlideTable;
    project_.CurrentSlide = 1;

    // The values are in the project before their fields change: a rule that stores what
    // its field holds stores the page's value again, and one that stores nothing for a
    // text it lets pass (a lone "-" for the speed) leaves the page's value in place.
    const TAppletSettings settings = project_.Settings;
    view_.setIndex(Field::Alignment, page.alignmentIndex);
    view_.setText(Field::AppletWidth, settings.Width);
    view_.setText(Field::AppletHeight, settings.Height);
    view_.setText(Field::SlideCount, settings.SlideCount);
    view_.setText(Field::SlideRate, settings.SlideRate);
    view_.setText(Field::LinkTarget, settings.Link);
    view_.setText(Field::PageTitle, title);
    // The page holds a message only when "No text" was unchecked; the collect then takes
    // the message and the speed from their fields.
    view_.setChecked(Field::NoText, settings.Message.empty());
    view_.setText(Field::MessageText, settings.Message);
    view_.setText(Field::ScrollSpeed, settings.ScrollSpeed);

    showSlide(0, false);
    // The panel fills only the rows its effect uses; the collect takes all five fields into
    // the slide shown, so every one must hold the slide's own value.
    const TSlide first = project_.SlideTable[1];
    for (std::size_t i = 0; i < ParamCount; ++i) view_.setText(paramField(i), first.Params[i]);
}

}  // namespace quendrix
