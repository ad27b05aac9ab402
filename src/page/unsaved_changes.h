// SPDX-License-Identifier: MIT
// Whether the editor holds changes that no page has received: what a page holds of the
// editor is kept when a page is written or read, and compared with the editor's values,
// so that a value changed and changed back again is no change.
#pragma once

#include <vector>

#include "project/project.h"

namespace quendrix {

// What a page written now would hold of the editor: every setting, the alignment box's
// choice, the player line and the slides from 1 to the slide count (all of them while the
// count is no number the page would take).
struct PageContent {
    TAppletSettings settings;
    int alignmentIndex = -1;
    bool playerScript = false;
    std::vector<TSlide> slides;

    bool operator==(const PageContent&) const = default;
};

// The project as the editor's fields are collected into it.
PageContent pageContent(const Project& project, int alignmentIndex, bool playerScript);

class UnsavedChanges {
public:
    // The editor's values as a page has them now: at start (nothing to lose yet), and after
    // every page written (Make HTML, Test Applet, Save, Save As) or read (Open Page).
    void received(PageContent content) { received_ = std::move(content); }
    // The editor holds something that the last page written or read does not.
    bool pending(const PageContent& now) const { return !(now == received_); }

private:
    PageContent received_;
};

}  // namespace quendrix
