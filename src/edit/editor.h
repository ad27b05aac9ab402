// SPDX-License-Identifier: MIT
// The applet editor's rules, without any toolkit: collecting the fields into the project,
// the range checks and their messages, the scroll speed and "No text", moving between
// slides and the slide-count change, the parameter panel, the colour choice and Reset All.
// It speaks to the controls only through EditorView (edit/editor_view.h).
//
// How the windows drive it (one Editor for the main window, holding the one Project):
//
// - creation: startProject() in the creation handler; startSlidePanel() when the page
//   "Slide " is built, or in the creation handler if it is built already.
// - every text change of an edit (typed, spun, pasted or set by program): textChanged(field),
//   from the edit's textChanged signal through the handler guard. Fields without a rule
//   ignore it, so every edit may be connected alike.
// - the check box's toggled signal: checkedChanged(Field::NoText).
// - a choice in a list (its `activated` signal only): effectChosen(), alignmentChosen().
// - buttons: previousSlide(), nextSlide(), resetAll(); a swatch: chooseColour(its entry).
// - the page writer's collect: collect().
// - Open Page, once the reader has read the whole page: showOpenedPage(page).
//
// Errors are exceptions of the core's own kinds (the number parse's conversion error,
// std::out_of_range), thrown out of these calls as they are; the windows' handler guard
// shows them in the error box. Nothing here catches an error for good: a rule that must
// undo a step on failure (the slide-count change) does so and rethrows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "edit/editor_view.h"
#include "page/page_reader.h"
#include "platform/progress.h"
#include "project/colors.h"
#include "project/project.h"

namespace quendrix {

// "You must enter a numeric value between MINIMUM and MAXIMUM".
std::string rangeMessage(std::int32_t minimum, std::int32_t maximum);

// What Add Pictures did with the pictures it was given.
struct PicturesAdded {
    int added = 0;    // new slides
    int leftOut = 0;  // not added: the applet held as many slides as it can
};

// "An applet holds at most 254 slides: N pictures were not added" (one: "1 picture was").
std::string picturesLeftOutMessage(int leftOut);

class Editor {
public:
    Editor(Project& project, EditorView& view) : project_(project), view_(view) {}

    // The project's start values (the slide count, every slide's effect, frames, colour).
    void startProject();
    // The first effect selected and the panel of the current slide.
    void startSlidePanel();

    // Change rules.
    void textChanged(Field field);
    void checkedChanged(Field field);
    void effectChosen();
    void alignmentChosen();

    // Commands.
    void previousSlide() { showSlide(-1, true); }
    void nextSlide() { showSlide(+1, true); }
    void chooseColour(const SlideColor& colour);
    void resetAll();
    // Each picture becomes a new slide after the last stored one, copied into workingDir as
    // Browse copies one, with its bare name as the slide's BkImage; the count field then
    // shows the new count. The fields are collected first, so nothing typed is lost when
    // the count changes. Past the most slides an applet holds, the rest is left out and a
    // message says how many. A path that names no file ends the command with "File not
    // found": the pictures before it stay added. The checks and copies are one piece of
    // work that touches neither the project nor the view; `runCopies`, when given, runs it
    // (the window hands it to the work thread), else it runs here.
    using CopyRunner = std::function<void(const std::function<void(Progress&)>&)>;
    PicturesAdded addPictures(const std::vector<std::string>& pictures,
                              const std::string& workingDir, const CopyRunner& runCopies = {});
    // The project becomes the page's and the editor shows it from slide 1: every field of
    // the page "Settings", the alignment, and slide 1 with all five parameter fields. A
    // page without a title (a saved snippet) leaves the title field as it is. The reader
    // holds every value to its field's rule, so no rule finds fault with one.
    void showOpenedPage(const OpenedPage& page);

    // Copies the editor's fields into the settings and the current slide.
    void collect();
    // Moves by delta (-1, 0, +1) within the stored slide count and shows that slide; with
    // collectFirst, the fields are collected before the move is tested.
    void showSlide(int delta, bool collectFirst);
    // Captions, shows, enables and fills the five parameter rows for the chosen effect.
    void refreshParamPanel();

    int currentSlide() const { return project_.CurrentSlide; }

private:
    void checkRange(Field field, std::int32_t minimum, std::int32_t maximum);
    void frameFieldChanged(Field field, std::int32_t minimum, std::string TSlide::*stored);
    void scrollSpeedChanged();
    void slideCountChanged();
    void collectParams();

    Project& project_;
    EditorView& view_;
    // Reset All's and Open Page's own count change shows the project's new values: it
    // collects nothing into them.
    bool resetting_ = false;
};

}  // namespace quendrix
