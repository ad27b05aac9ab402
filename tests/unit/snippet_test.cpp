// SPDX-License-Identifier: MIT
#include "page/snippet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixtures.h"
#include "platform/errors.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

// Preview lines 1 upward, as the preview gives them: empty past the last.
struct Preview {
    std::vector<std::string> lines;
    // Every index asked for, in order, so that a test can tell how far the writer read and whether
    // it skipped or repeated a line.
    std::vector<int> asked;
    PreviewLineReader reader() {
        // The reader holds a pointer to this Preview, which must outlive it and stay where it is.
        return [this](int i) {
            asked.push_back(i);
            // An index below 1 also gives an empty text rather than reaching before the first
            // element.
            return i >= 1 && i <= static_cast<int>(lines.size())
                       ? lines[static_cast<std::size_t>(i - 1)]
                       : std::string();
        };
    }
};

std::vector<std::string> numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
    return lines;
}

// The last line gets its CR LF too, and no lines at all give an empty text: the "no line" case
// thus expects a file of zero bytes.
std::string asFile(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// linesRead counts the read that finds the end: three lines take four reads, the fourth coming
// back empty. In the last case the empty third line stops the reading, so "d" is neither asked for
// nor written.
struct SnippetCase {
    const char* what;
    std::vector<std::string> preview;
    std::vector<std::string> written;
    int linesRead;
};

// GoogleTest finds this by argument lookup and names a failing case by its text instead of dumping
// its bytes.
void PrintTo(const SnippetCase& c, std::ostream* out) {
    *out << c.what;
}

class Snippet : public ::testing::TestWithParam<SnippetCase> {};

TEST_P(Snippet, WritesEveryLineOfThePreviewUpToItsEnd) {
    TempFolder folder;
    Preview preview{GetParam().preview, {}};
    const std::string target = folder.file("snippet.txt");
    WriteSnippet(target, preview.reader());
    EXPECT_EQ(readFile(target), asFile(GetParam().written));
    // Fixes the number of reads, and the loop below their order: 1, 2, 3 and so on without a gap.
    ASSERT_EQ(preview.asked.size(), static_cast<std::size_t>(GetParam().linesRead));
    for (std::size_t i = 0; i < preview.asked.size(); ++i)
        EXPECT_EQ(preview.asked[i], static_cast<int>(i) + 1);
    // The snippet alone in the folder also shows that no temporary was left beside it.
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"snippet.txt"});
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, Snippet,
    ::testing::Values(SnippetCase{"no line", {}, {}, 1},
                      SnippetCase{"three lines", numbered(3), numbered(3), 4},
                      SnippetCase{"ninety-nine lines", numbered(99), numbered(99), 100},
                      SnippetCase{"a hundred lines", numbered(100), numbered(100), 101},
                      SnippetCase{"a hundred and three lines", numbered(103), numbered(103), 104},
                      // 40 slides of the first effect with a paragraph: 3 lines before the
                      // applet tag, 8 settings, 280 slide lines and the 2 closing lines.
                      SnippetCase{"a 40-slide show", numbered(294), numbered(294), 295},
                      SnippetCase{"the largest show", numbered(2046), numbered(2046), 2047},
                      SnippetCase{"an empty line ends it", {"a", "b", "", "d"}, {"a", "b"}, 3}));

TEST(SnippetFile, IsWindows1252AndReplacesAnExistingFile) {
    TempFolder folder;
    const std::string target = folder.file("snippet.txt");
    writeFile(target, "an older snippet, longer than the new one\r\n");
    // C3 A9 is an e with acute accent, which Windows-1252 has as the single byte E9. CE A9 is a
    // capital omega, which it lacks, so a numeric reference stands in: hexadecimal 3A9 is 937.
    Preview preview{{"<param name=\"message\"       value=\"Caf\xC3\xA9 \xCE\xA9\">"}, {}};
    WriteSnippet(target, preview.reader());
    EXPECT_EQ(readFile(target), "<param name=\"message\"       value=\"Caf\xE9 &#937;\">\r\n");
}

TEST(SnippetFile, AFileThatCannotBeCreatedRaisesAndLeavesThePreviousOne) {
    TempFolder folder;
    // A folder under the target's name stops the write for the superuser too, whom permission bits
    // would not stop.
    const std::string target = folder.sub("snippet.txt");
    Preview preview{numbered(3), {}};
    try {
        WriteSnippet(target, preview.reader());
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "File access denied");
    }
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"snippet.txt"});
}

TEST(SnippetFile, AFullDiskRaisesDiskFullAndKeepsThePreviousSnippet) {
    TempFolder folder;
    const std::string target = folder.file("snippet.txt");
    writeFile(target, "previous");
    Preview preview{numbered(100), {}};
    try {
        FileSizeLimit limit(16);
        WriteSnippet(target, preview.reader());
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_STREQ(error.what(), "Disk full");
    }
    EXPECT_EQ(readFile(target), "previous");
    EXPECT_EQ(entriesIn(folder.str()), std::vector<std::string>{"snippet.txt"});
}

}  // namespace
}  // namespace quendrix
