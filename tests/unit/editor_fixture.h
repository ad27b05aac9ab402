// SPDX-License-Identifier: MIT
// One editor over the fake controls, started as the main window starts it, and the slide
// and settings lines the tests compare (written as the scenarios print them).
#pragma once

#include <string>

#include "edit/editor.h"
#include "fake_editor_view.h"
#include "project/project.h"

namespace quendrix::fixtures {

struct EditorSession {
    Project project;
    FakeEditorView view;
    Editor editor{project, view};

    // The page "Slide " built with the window, or built when one of its fields is first
    // reached.
    enum class SlidePage { Built, OnFirstReach };

    explicit EditorSession(SlidePage slidePage = SlidePage::Built) {
        view.attach(editor);
        editor.startProject();
        if (slidePage == SlidePage::Built)
            editor.startSlidePanel();
        else
            view.buildSlidePage = [this] { editor.startSlidePanel(); };
        view.calls.clear();
    }
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The user's choice in a list, as the windows pass it on.
    void chooseEffect(int index) {
        view.pick(Field::Effect, index);
        editor.effectChosen();
    }
    void chooseAlignment(int index) {
        view.pick(Field::Alignment, index);
        editor.alignmentChosen();
    }
    std::string slide(int number) const;
};

inline std::string quotedText(const std::string& text) {
    return "\"" + text + "\"";
}

inline std::string slideLine(const TSlide& slide) {
    std::string line = "BkImage " + quotedText(slide.BkImage) + " Effect " +
                       quotedText(slide.Effect) + " Frames " + quotedText(slide.Frames) +
                       " FrameDelay " + quotedText(slide.FrameDelay) + " Color " +
                       quotedText(slide.Color) + " Params";
    for (const std::string& param : slide.Params) line += " " + quotedText(param);
    return line;
}

inline std::string settingsLine(const TAppletSettings& s) {
    return quotedText(s.Width) + quotedText(s.Height) + quotedText(s.SlideCount) +
           quotedText(s.SlideRate) + quotedText(s.Link) + quotedText(s.PageTitle) +
           quotedText(s.Alignment) + quotedText(s.Message) + quotedText(s.ScrollSpeed) +
           quotedText(s.FontSize) + quotedText(s.FontColor) + quotedText(s.FontStyle);
}

inline std::string EditorSession::slide(int number) const {
    return slideLine(project.SlideTable[number]);
}

}  // namespace quendrix::fixtures
