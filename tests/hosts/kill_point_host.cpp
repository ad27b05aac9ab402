// SPDX-License-Identifier: MIT
// The three commands that write files, as the program runs them, for the kill-point run:
// Set Directory (the class files and every slide's picture copied into the new working
// folder), Make HTML with the player (the page, and the player copied beside it) and Save
// (the page again, then the snippet file). No windows: what the commands write is the same.
//
//   quendrix_kill_point_host PROGRAM_DIR PREVIOUS_DIR WORKING_DIR SNIPPET_FILE TEXT
//
// TEXT goes into the page's scrolling text, so that a run writes a page of its own. Before
// and after the commands it asks for two names that exist nowhere, which mark in a trace
// where the commands' own system calls begin and end.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "page/page_writer.h"
#include "page/snippet.h"
#include "platform/deploy.h"
#include "platform/paths.h"
#include "platform/player_copy.h"
#include "project/project.h"

namespace {

class KeptLines : public quendrix::PreviewLines {
public:
    void clear() override { lines.clear(); }
    void append(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

constexpr int Slides = 6;

}  // namespace

int main(int argc, char** argv) {
    using namespace quendrix;
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR PREVIOUS_DIR WORKING_DIR SNIPPET TEXT\n",
                     argv[0]);
        return 2;
    }
    const std::string programDir = argv[1];
    const std::string previousDir = argv[2];
    std::string workingDir = argv[3];  // handed to the writer by a copying getter
    const std::string snippet = argv[4];

    Project project;
    initialiseProject(project);
    EditorFields fields{"400", "300", std::to_string(Slides), "3000", "", "Show", false, argv[5],
                        "5",   3,     {"1", "2", "3", "", ""}};
    for (int k = 1; k <= Slides; ++k)
        project.SlideTable[k].BkImage = "slide" + std::to_string(k) + ".jpg";
    CollectEditor(project, fields);
    bool testRunPending = false;
    KeptLines preview;
    PageWriterContext context{project,
                              [&] { CollectEditor(project, fields); },
                              [&] { return workingDir; },
                              [] { return 1; },
                              testRunPending,
                              [] {},
                              true};

    ::faccessat(AT_FDCWD, "/quendrix-kill-points-begin", F_OK, 0);
    try {
        // Set Directory.
        deployApplet({programDir, previousDir, workingDir, project.Settings.SlideCount,
                      [&](int k) -> std::string_view { return project.SlideTable[k].BkImage; }});
        // Make HTML.
        MakeHtml(preview, context);
        placePlayer(joinPath(programDir, PlayerFileName), workingDir);
        // Save.
        MakeHtml(preview, context);
        placePlayer(joinPath(programDir, PlayerFileName), workingDir);
        WriteSnippet(snippet, [&](int i) {
            return i >= 1 && i <= static_cast<int>(preview.lines.size()) ? preview.lines[i - 1]
                                                                         : std::string();
        });
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    ::faccessat(AT_FDCWD, "/quendrix-kill-points-end", F_OK, 0);
    return 0;
}
