// SPDX-License-Identifier: MIT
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

inline std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A page of several slides, as a user would make it: effects with parameters, pictures,
// colours, a text with its font, an alignment.
inline void showOfThree(PageRun& run) {
    run.fields.A_width_box = "400";
    run.fields.A_height_box = "300";
    run.fields.A_numSlides_box = "3";
    run.fields.A_slideRate_box = "2000";
    run.fields.A_linkTo = "http://www.example.org/?a=1&b=2";
    run.fields.html_title = "My show";
    run.fields.No_Text_Check = false;
    run.fields.A_text = "Welcome \"home\"";
    run.fields.scroll_speedBox = "-5";
    run.fields.S_effectType = 5;  // Qubes
    run.fields.S_param = {"4", "10", "20", "", ""};
    run.project.Settings.FontSize = "18";
    run.project.Settings.FontColor = "LightPink";
    run.project.Settings.FontStyle = "2";
    TSlide& first = run.project.SlideTable[1];
    first.BkImage = "one.jpg";
    first.Frames = "5";
    first.FrameDelay = "40";
    first.Color = "3";
    TSlide& second = run.project.SlideTable[2];
    second = {"two.gif", "13", "12", "25", "16", {"7", "8", "9", "", ""}};  // Puddy
    TSlide& third = run.project.SlideTable[3];
    third = {"three.png", "6", "1", "", "1", {}};  // Underwater: no parameter
    run.project.Settings.Alignment = "center";
    run.alignment = 2;
}

}  // namespace quendrix::fixtures
