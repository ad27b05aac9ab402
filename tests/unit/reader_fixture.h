// Pages read back and written again: the editor filled from what the reader gave, as the
// main window fills it, and a page writer run in a folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "page/page_reader.h"
#include "page_fixture.h"

namespace quendrix::fixtures {

// The editor's fields showing slide 1 of the project, with "No text" unchecked so that the
// collect takes the message and the speed that the page gave.
inline EditorFields editorShowing(const Project& project) {
    EditorFields fields;
    const TAppletSettings& s = project.Settings;
    fields.A_width_box = s.Width;
    fields.A_height_box = s.Height;
    fields.A_numSlides_box = s.SlideCount;
    fields.A_slideRate_box = s.SlideRate;
    fields.A_linkTo = s.Link;
    fields.html_title = s.PageTitle;
    fields.No_Text_Check = false;
    fields.A_text = s.Message;
    fields.scroll_speedBox = s.ScrollSpeed;
    const TSlide& first = project.SlideTable[1];
    fields.S_effectType = std::stoi(first.Effect);
    fields.S_param = first.Params;
    return fields;
}

// The page that the writer makes of what was read.
inline std::string writeAgain(const OpenedPage& opened) {
    PageRun run;
    run.project = opened.project;
    run.project.CurrentSlide = 1;
    run.fields = editorShowing(opened.project);
    run.alignment = opened.alignmentIndex;
    run.context.playerScript = opened.playerScript;
    run.make();
    return run.page();
}

// A page as the writer makes it after `setup` has edited the run.
inline std::string writtenPage(const std::function<void(PageRun&)>& setup,
                               bool playerScript = false) {
    PageRun run;
    setup(run);
    run.context.playerScript = playerScript;
    run.make();
    return run.page();
}

// Passes when the page was read; names the refusal otherwise.
inline ::testing::AssertionResult isOpened(const PageReadResult& result) {
    if (const auto* error = std::get_if<PageReadError>(&result))
        return ::testing::AssertionFailure()
               << "refused: line " << error->line << ": " << error->what;
    return ::testing::AssertionSuccess();
}

}  // namespace quendrix::fixtures
