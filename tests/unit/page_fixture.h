// SPDX-License-Identifier: MIT
// A page writer wired as the main window wires it: the project, the editor's fields, the
// alignment box, the test-run flag and timer, and a preview that keeps its lines.
#pragma once

#include <string>
#include <vector>

#include "core_fixtures.h"
#include "page/page_writer.h"
#include "project/project.h"

namespace quendrix::fixtures {

// The editor as the main window shows it right after start-up.
inline EditorFields freshWindow() {
    EditorFields fields;
    fields.A_width_box = "1";
    fields.A_height_box = "1";
    fields.A_numSlides_box = "1";
    fields.A_slideRate_box = "1";
    fields.A_linkTo = "";
    fields.html_title = "Sample ";
    fields.No_Text_Check = true;
    fields.A_text = "place your message here";
    fields.scroll_speedBox = "0";
    fields.S_effectType = 0;
    return fields;
}

class RecordingPreview : public PreviewLines {
public:
    void clear() override {
        lines.clear();
        ++clears;
    }
    void append(std::string_view line) override { lines.emplace_back(line); }

    std::vector<std::string> lines;
    int clears = 0;
};

struct PageRun {
    PageRun() { initialiseProject(project); }

    void make() { MakeHtml(preview, context); }
    std::string pagePath() const { return pageFilePath(workingDir, project.Settings.PageTitle); }
    std::string page() const { return readFile(pagePath()); }

    // The page's lines without their CR LF; the text after the last CR LF is dropped.
    std::vector<std::string> pageLines() const {
        std::vector<std::string> lines;
        const std::string text = page();
        for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos;
             at = end + 2)
            lines.push_back(text.substr(at, end - at));
        return lines;
    }

    TempFolder folder;
    Project project;
    EditorFields fields = freshWindow();
    std::string workingDir = folder.str();
    int alignment = -1;
    bool testRunPending = false;
    int timerArmed = 0;
    // Set when the collect ran while the preview was already empty.
    bool collectedIntoEmptyPreview = false;
    RecordingPreview preview;
    PageWriterContext context{project,
                              [this] {
                                  collectedIntoEmptyPreview = preview.lines.empty();
                                  CollectEditor(project, fields);
                              },
                              [this] { return workingDir; },
                              [this] { return alignment; },
                              testRunPending,
                              [this] { ++timerArmed; }};
};

}  // namespace quendrix::fixtures
