// SPDX-License-Identifier: MIT
// The page names the player script only when asked, right after the snippet's last line,
// and the player found among the program's files is copied beside the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_fixture.h"
#include "platform/player_copy.h"

namespace quendrix {
namespace {

using namespace fixtures;
using Lines = std::vector<std::string>;

struct ScriptCase {
    const char* name;
    int alignment;
    const char* lastSnippetLine;
};

class PagePlayerScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PagePlayerScript, AddsExactlyOneLineAfterTheSnippetToBothOutputs) {
    PageRun without;
    without.alignment = GetParam().alignment;
    without.project.Settings.Alignment = "right";
    without.make();

    PageRun with;
    with.alignment = GetParam().alignment;
    with.project.Settings.Alignment = "right";
    with.context.playerScript = true;
    with.make();

    Lines preview = without.preview.lines;
    ASSERT_EQ(preview.back(), GetParam().lastSnippetLine);
    preview.emplace_back(PlayerScriptLine);
    EXPECT_EQ(with.preview.lines, preview);

    Lines page = without.pageLines();
    // The five closing lines follow the snippet in the page.
    ASSERT_EQ(page[page.size() - 6], GetParam().lastSnippetLine);
    page.insert(page.end() - 5, std::string(PlayerScriptLine));
    EXPECT_EQ(with.pageLines(), page);
    EXPECT_EQ(with.page().size(), without.page().size() + PlayerScriptLine.size() + 2);
}

INSTANTIATE_TEST_SUITE_P(Alignments, PagePlayerScript,
                         ::testing::Values(ScriptCase{"NoAlignment", -1, "</applet>"},
                                           ScriptCase{"Aligned", 1, "</p>"}),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(PagePlayerScript, NamesTheFileThatIsCopied) {
    EXPECT_EQ(std::string(PlayerScriptLine),
              "<script src=\"" + std::string(PlayerFileName) + "\"></script>");
}

// The player found among the program's files, wherever they are installed, must arrive
// beside a page that names it: a page without it plays nothing in today's browsers.
TEST(PlayerPlacement, CopiesTheFoundPlayerBesideThePage) {
    TempFolder root;
    const std::string share = root.sub("share/quendrix");
    const std::string working = root.sub("working");
    writeFile(share + "/quendrix-player.js", "player();\n");
    writeFile(working + "/quendrix-player.js", "an older player\n");
    placePlayer(share + "/quendrix-player.js", working);
    EXPECT_EQ(readFile(working + "/quendrix-player.js"), "player();\n");
    // The working folder that holds the program's own player keeps it.
    placePlayer(share + "/quendrix-player.js", share);
    EXPECT_EQ(readFile(share + "/quendrix-player.js"), "player();\n");
    EXPECT_EQ(entriesIn(share), Lines{"quendrix-player.js"});
}

TEST(PlayerPlacement, APlayerThatDoesNotArriveSaysTheShowWillNotPlayAndWhy) {
    TempFolder root;
    const std::string share = root.sub("share");
    writeFile(share + "/quendrix-player.js", "player();\n");
    struct Case {
        const char* what;
        std::string player;
        std::string workingDir;
        const char* why;
    };
    const Case cases[] = {
        {"none found", "", root.sub("working"),
         "was not found beside Quendrix or in its data folders"},
        {"working folder gone", share + "/quendrix-player.js", root.file("gone"),
         "could not be copied beside the page (Invalid filename)"},
        {"working folder a file's name", share + "/quendrix-player.js",
         share + "/quendrix-player.js", "could not be copied beside the page (Invalid filename)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            placePlayer(c.player, c.workingDir);
            ADD_FAILURE() << "nothing raised";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("The show will not play in today's browsers: its player "
                                  "\"quendrix-player.js\" ") +
                          c.why);
        }
    }
    EXPECT_EQ(entriesIn(root.file("working")), Lines{});
    EXPECT_EQ(readFile(share + "/quendrix-player.js"), "player();\n");
}

}  // namespace
}  // namespace quendrix
