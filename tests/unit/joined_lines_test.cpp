// SPDX-License-Identifier: MIT
// The preview's gathered lines: one text joined by CR LF, whatever the lines hold, whether
// they come one at a time or as a run.
#include "page/joined_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendrix {
namespace {

std::string joinedOf(const std::vector<std::string>& lines) {
    JoinedLines joined;
    for (const auto& line : lines) joined.append(line);
    EXPECT_EQ(joined.lineCount(), lines.size());
    return std::string(joined.text());
}

TEST(JoinedLines, LinesAreJoinedByCrLf) {
    struct Case {
        std::vector<std::string> lines;
        std::string text;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{""}, ""},
        {{"", ""}, "\r\n"},
        {{"<applet>"}, "<applet>"},
        {{"a", "", "b"}, "a\r\n\r\nb"},
        {{std::string("x\0y", 3), "\xc2\xa0"}, std::string("x\0y\r\n\xc2\xa0", 7)},
    };
    for (const auto& c : cases) EXPECT_EQ(joinedOf(c.lines), c.text);
}

// Far more than the first storage holds, then a smaller filling in the same storage: nothing
// of the first is left over.
TEST(JoinedLines, GrowsAndStartsAfreshAfterClear) {
    JoinedLines joined;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "<param name=\"" + std::to_string(i) + "\">";
        joined.append(line);
        expected.append(i > 0 ? "\r\n" : "").append(line);
    }
    EXPECT_EQ(joined.text(), expected);
    joined.clear();
    EXPECT_EQ(joined.lineCount(), 0u);
    EXPECT_EQ(joined.text(), "");
    joined.append("one");
    joined.append("two");
    EXPECT_EQ(joined.text(), "one\r\ntwo");
}

// Lines one at a time and runs of them, in any order, give one text.
TEST(JoinedLines, RunsAndSingleLinesMix) {
    JoinedLines joined;
    joined.appendLines("", 0);
    joined.append("<p align=center>");
    joined.appendLines("<applet>\r\n<param name=\"0\">\r\n", 2);
    joined.append("caf\xc3\xa9");
    joined.appendLines("</applet>\r\n", 1);
    EXPECT_EQ(joined.lineCount(), 5u);
    EXPECT_EQ(joined.text(),
              "<p align=center>\r\n<applet>\r\n<param name=\"0\">\r\ncaf\xc3\xa9\r\n</applet>");
}

}  // namespace
}  // namespace quendrix
