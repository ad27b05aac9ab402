// SPDX-License-Identifier: MIT
#include "page/page_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "platform/charset.h"
#include "project/effects.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;
using Lines = std::vector<std::string>;

// The page of a fresh start with nothing edited, byte for byte.
const char* const FreshPage =
    "<html>\r\n"
    "\r\n"
    "<head>\r\n"
    "<title>Sample </title>\r\n"
    "</head>\r\n"
    "\r\n"
    "<body background bgcolor=\"#000000\">\r\n"
    "\r\n"
    "<body>\r\n"
    "\r\n"
    "<!- This Applet Created With the Quendrix ->\r\n"
    "<!- Availible at www.quendrix.example ->\r\n"
    "<applet code=quendrix1 width=1 height=1>\r\n"
    "<param name=\"# of slides\"     value=\"1\">\r\n"
    "<param name=\"slide rates\"     value=\"1\">\r\n"
    "<param name=\"link\"               value=\"\">\r\n"
    "<param name=\"f_size\"            value=\"24\">\r\n"
    "<param name=\"f_color\"          value=\"White\">\r\n"
    "<param name=\"f_style\"           value=\"0\">\r\n"
    "<param name=\"f_speed\"         value=\"0\">\r\n"
    "<param name=\"message\"       value=\"\">\r\n"
    "<param name=\"0\"            value=\"\">\r\n"
    "<param name=\"1\"            value=\"1\">\r\n"
    "<param name=\"2\"            value=\"3\">\r\n"
    "<param name=\"3\"            value=\"\">\r\n"
    "<param name=\"4\"            value=\"1\">\r\n"
    "<param name=\"5\"            value=\"\">\r\n"
    "<param name=\"6\"            value=\"\">\r\n"
    "</applet>\r\n"
    "\r\n"
    "</body>\r\n"
    "\r\n"
    "</html>\r\n"
    "\r\n";

// The snippet part of FreshPage without line ends: three opening lines, eight settings lines,
// seven slide lines and the closing tag, 19 in all. The one difference is the capitals in the
// first comment. Tests below rely on the positions, such as index 3 for the slide count and 10 for
// the message.
const Lines FreshPreview = {
    "<!- This applet created with the Quendrix ->",
    "<!- Availible at www.quendrix.example ->",
    "<applet code=quendrix1 width=1 height=1>",
    "<param name=\"# of slides\"     value=\"1\">",
    "<param name=\"slide rates\"     value=\"1\">",
    "<param name=\"link\"               value=\"\">",
    "<param name=\"f_size\"            value=\"24\">",
    "<param name=\"f_color\"          value=\"White\">",
    "<param name=\"f_style\"           value=\"0\">",
    "<param name=\"f_speed\"         value=\"0\">",
    "<param name=\"message\"       value=\"\">",
    "<param name=\"0\"            value=\"\">",
    "<param name=\"1\"            value=\"1\">",
    "<param name=\"2\"            value=\"3\">",
    "<param name=\"3\"            value=\"\">",
    "<param name=\"4\"            value=\"1\">",
    "<param name=\"5\"            value=\"\">",
    "<param name=\"6\"            value=\"\">",
    "</applet>",
};

// The value goes in exactly as given, so a caller that expects escaped text has to pass it
// escaped. The run of spaces before value= is part of the compared format.
std::string slideLine(int name, const std::string& value) {
    return "<param name=\"" + std::to_string(name) + "\"            value=\"" + value + "\">";
}

// The preview's slide lines: those after the eight settings lines, before "</applet>".
Lines slideLines(const Lines& preview) {
    Lines lines;
    // The prefix is 13 characters long, so line[13] is the first character of the name. Slide
    // lines are named by numbers, while the settings names, such as "# of slides" or "link", begin
    // with something else. On a line that ends right there, operator[] gives the terminating NUL,
    // which is not a digit.
    for (const std::string& line : preview)
        if (line.rfind("<param name=\"", 0) == 0 && line[13] >= '0' && line[13] <= '9')
            lines.push_back(line);
    return lines;
}

// Checks all three results of one call: the file's bytes, the preview's lines, and that the page
// is the only entry in the folder, with no temporary file beside it.
TEST(PageWriter, AFreshStartGivesThePageByteForByte) {
    PageRun run;
    run.make();
    EXPECT_EQ(run.pagePath(), run.folder.file("Sample .htm"));
    EXPECT_EQ(run.page(), FreshPage);
    EXPECT_EQ(run.preview.lines, FreshPreview);
    EXPECT_EQ(entriesIn(run.folder.str()), Lines{"Sample .htm"});
}

// Clearing must come before the collect, not merely before the first new line. The fixture notes
// whether the preview was empty when the collect ran, and the count of 1 rules out a second
// clearing.
TEST(PageWriter, ClearsThePreviewBeforeCollecting) {
    PageRun run;
    run.preview.lines = {"left from before"};
    run.make();
    EXPECT_EQ(run.preview.clears, 1);
    EXPECT_TRUE(run.collectedIntoEmptyPreview);
    EXPECT_EQ(run.preview.lines, FreshPreview);
}

// The second call finds its own page already in place. It must replace it rather than append, and
// the preview must not grow to two snippets.
TEST(PageWriter, IsTheSameOnEveryCall) {
    PageRun run;
    run.make();
    run.make();
    EXPECT_EQ(run.page(), FreshPage);
    EXPECT_EQ(run.preview.lines, FreshPreview);
    EXPECT_EQ(entriesIn(run.folder.str()), Lines{"Sample .htm"});
}

// Builds the page from the preview: ten head lines, the snippet, five closing lines. A change to
// what goes to only one of the two outputs shows up here.
TEST(PageWriter, ThePreviewIsThePageBetweenHeadAndClosingLines) {
    PageRun run;
    run.alignment = 2;
    run.project.Settings.Alignment = "center";
    run.fields.A_numSlides_box = "3";
    run.make();
    Lines expected = {"<html>",
                      "",
                      "<head>",
                      "<title>Sample </title>",
                      "</head>",
                      "",
                      "<body background bgcolor=\"#000000\">",
                      "",
                      "<body>",
                      ""};
    // Only the first comment is spelled differently in the page, so that one line is swapped and
    // the others are taken over unchanged.
    for (const std::string& line : run.preview.lines)
        expected.push_back(line == "<!- This applet created with the Quendrix ->"
                               ? "<!- This Applet Created With the Quendrix ->"
                               : line);
    // The last empty string stands for the blank line after "</html>", which the page ends with.
    for (const char* line : {"", "</body>", "", "</html>", ""}) expected.push_back(line);
    EXPECT_EQ(run.pageLines(), expected);
    for (const std::string& line : run.preview.lines) EXPECT_FALSE(line.empty());
}

// The index of the choice in the window and the word the project stores for it. The test sets
// both, and they have to agree.
struct AlignmentCase {
    int index;
    const char* alignment;
};

class PageAlignment : public ::testing::TestWithParam<AlignmentCase> {};

// The paragraph encloses the whole snippet, so the preview grows from 19 to 21 lines and the page
// to 10 + 21 + 5 = 36.
TEST_P(PageAlignment, PutsTheSnippetInAParagraph) {
    PageRun run;
    run.alignment = GetParam().index;
    run.project.Settings.Alignment = GetParam().alignment;
    run.make();
    const std::string paragraph = std::string("<p align=") + GetParam().alignment + ">";
    Lines expected = FreshPreview;
    expected.insert(expected.begin(), paragraph);
    expected.push_back("</p>");
    EXPECT_EQ(run.preview.lines, expected);

    const Lines page = run.pageLines();
    ASSERT_EQ(page.size(), 10 + expected.size() + 5);
    // Index 9 is the last head line and 10 the first of the snippet. Counted from the end, the
    // five closing lines start at size - 5, here 31, so "</p>" is at 30 and "</applet>" at 29.
    EXPECT_EQ(page[9], "");
    EXPECT_EQ(page[10], paragraph);
    EXPECT_EQ(page[11], "<!- This Applet Created With the Quendrix ->");
    EXPECT_EQ(page[page.size() - 7], "</applet>");
    EXPECT_EQ(page[page.size() - 6], "</p>");
    EXPECT_EQ(page[page.size() - 5], "");
}

INSTANTIATE_TEST_SUITE_P(Choices, PageAlignment,
                         ::testing::Values(AlignmentCase{0, "left"}, AlignmentCase{1, "right"},
                                           AlignmentCase{2, "center"}));

// An index of -1 stands for no choice and wins over the stored word: "left" stays in the project,
// but neither output gets a paragraph.
TEST(PageWriter, NoAlignmentChosenMeansNoParagraphWhateverIsStored) {
    PageRun run;
    run.alignment = -1;
    run.project.Settings.Alignment = "left";
    run.make();
    EXPECT_EQ(run.preview.lines, FreshPreview);
    EXPECT_EQ(run.page(), FreshPage);
}

// Parameter lines per effect: the catalogue's count, from the slide's parameters.
class PageEffect : public ::testing::TestWithParam<int> {};

TEST_P(PageEffect, WritesFiveLinesPlusOnePerParameter) {
    const int effect = GetParam();
    // Indexed by the effect's number from 0. The page writes that number plus one, so effect 13
    // appears as "14" and has three parameter lines, named 5, 6 and 7, while effect 6 has none and
    // stops at name 4.
    constexpr int Counts[19] = {2, 1, 1, 1, 1, 3, 0, 0, 1, 1, 0, 1, 2, 3, 1, 1, 1, 1, 1};
    PageRun run;
    run.fields.S_effectType = effect;
    // Five values, more than any effect in the table uses. The exact comparison below fails if a
    // surplus one such as "p4" is written.
    run.fields.S_param = {"p1", "p2", "p3", "p4", "p5"};
    run.make();
    Lines expected = {slideLine(0, ""), slideLine(1, std::to_string(effect + 1)), slideLine(2, "3"),
                      slideLine(3, ""), slideLine(4, "1")};
    for (int i = 1; i <= Counts[effect]; ++i)
        expected.push_back(slideLine(4 + i, "p" + std::to_string(i)));
    EXPECT_EQ(slideLines(run.preview.lines), expected);
    EXPECT_EQ(run.preview.lines.back(), "</applet>");
}

// The end of Range is exclusive: this runs effects 0 to 18, which matches the 19 entries of
// Counts. A new effect needs both extended.
INSTANTIATE_TEST_SUITE_P(Catalogue, PageEffect, ::testing::Range(0, 19));

// A slide's names start at ten times its number less one: slide 1 at 0, slide 2 at 10. With two
// parameters each, names 7 to 9 remain unused between them. Slide 1 gets its parameters from the
// window, slide 2 from the table.
TEST(PageWriter, TwoSlidesUseTheNamesZeroToSixAndTenToSixteen) {
    PageRun run;
    run.fields.A_numSlides_box = "2";
    run.fields.S_param = {"3", "4", "", "", ""};
    TSlide& second = run.project.SlideTable[2];
    second.Effect = "12";  // Stretcher: two parameters as well
    second.BkImage = "two.gif";
    second.FrameDelay = "40";
    second.Color = "16";
    // Five are stored, but effect 12 has two parameters, so only "7" and "8" are written, under
    // the names 15 and 16.
    second.Params = {"7", "8", "9", "10", "11"};
    run.make();
    const Lines expected = {slideLine(0, ""),   slideLine(1, "1"),        slideLine(2, "3"),
                            slideLine(3, ""),   slideLine(4, "1"),        slideLine(5, "3"),
                            slideLine(6, "4"),  slideLine(10, "two.gif"), slideLine(11, "13"),
                            slideLine(12, "3"), slideLine(13, "40"),      slideLine(14, "16"),
                            slideLine(15, "7"), slideLine(16, "8")};
    EXPECT_EQ(slideLines(run.preview.lines), expected);
    // The closing quote is part of the search text, so the name must match as a whole.
    for (const char* unused : {"\"7\"", "\"8\"", "\"9\"", "\"17\""})
        EXPECT_EQ(run.page().find(std::string("<param name=") + unused), std::string::npos)
            << unused;
}

TEST(PageWriter, WritesEverySlideUpToTheCountWhicheverTheEditorShows) {
    PageRun run;
    run.fields.A_numSlides_box = "3";
    // The window now belongs to slide 2, so the collect puts effect 6 there, and the table's
    // values for slides 1 and 3 must survive it.
    run.project.CurrentSlide = 2;
    run.fields.S_effectType = 6;
    run.project.SlideTable[1].Effect = "7";
    run.project.SlideTable[3].Effect = "10";
    run.project.SlideTable[4].BkImage = "beyond the count";
    run.make();
    const Lines slides = slideLines(run.preview.lines);
    // Effects 7, 6 and 10 have no parameters, so each slide takes five lines and its effect line
    // is the second of them: index 1, 6 and 11. The written numbers are one higher: 8, 7 and 11.
    ASSERT_EQ(slides.size(), 15u);
    EXPECT_EQ(slides[1], slideLine(1, "8"));
    EXPECT_EQ(slides[6], slideLine(11, "7"));
    EXPECT_EQ(slides[11], slideLine(21, "11"));
    EXPECT_EQ(run.page().find("beyond the count"), std::string::npos);
}

// The texts as stored in the project, then the texts expected in the page after parsing and
// adding.
struct ComputedCase {
    const char* effect;
    const char* frames;
    const char* effectWritten;
    const char* framesWritten;
};

class PageComputedValues : public ::testing::TestWithParam<ComputedCase> {};

// Uses slide 2 because slide 1's effect would be overwritten from the window.
TEST_P(PageComputedValues, WriteEffectPlusOneAndFramesPlusTwo) {
    PageRun run;
    run.fields.A_numSlides_box = "2";
    TSlide& slide = run.project.SlideTable[2];
    slide.Effect = GetParam().effect;
    slide.Frames = GetParam().frames;
    run.make();
    const Lines slides = slideLines(run.preview.lines);
    // Slide 1 takes indexes 0 to 6 and slide 2's image index 7, so effect and frames are at 8 and
    // 9. At least 7 + 5 = 12 lines are needed, and ASSERT stops the test before a shorter list is
    // indexed.
    ASSERT_GE(slides.size(), 12u);
    EXPECT_EQ(slides[8], slideLine(11, GetParam().effectWritten));
    EXPECT_EQ(slides[9], slideLine(12, GetParam().framesWritten));
}

// The parse accepts a leading space, a sign and hexadecimal after "$": "$0A" is 10 and gives 11,
// "$10" is 16 and gives 18. The sum is 32 bits wide and wraps: 2147483646 + 2 becomes -2147483648.
INSTANTIATE_TEST_SUITE_P(
    Texts, PageComputedValues,
    ::testing::Values(ComputedCase{"0", "1", "1", "3"}, ComputedCase{"0", "5", "1", "7"},
                      ComputedCase{"18", "0", "19", "2"}, ComputedCase{" 3", "-2", "4", "0"},
                      ComputedCase{"$0A", "$10", "11", "18"},
                      ComputedCase{"+4", "-2147483648", "5", "-2147483646"},
                      ComputedCase{"1", "2147483646", "2", "-2147483648"},
                      // Where the number of digits changes.
                      ComputedCase{"8", "7", "9", "9"}, ComputedCase{"9", "8", "10", "10"},
                      ComputedCase{"17", "97", "18", "99"}, ComputedCase{"18", "98", "19", "100"},
                      ComputedCase{"0", "-3", "1", "-1"}, ComputedCase{"1", "-12", "2", "-10"}));

struct CountCase {
    const char* count;
    std::size_t slides;
};

class PageSlideCount : public ::testing::TestWithParam<CountCase> {};

// The count is used in two ways: the settings line repeats the text as typed, such as "$2", while
// the number parsed from it sets how many slides follow. Fresh slides have effect 0 with two
// parameters, hence seven lines each.
TEST_P(PageSlideCount, WritesThatManySlides) {
    PageRun run;
    run.fields.A_numSlides_box = GetParam().count;
    run.make();
    const Lines& preview = run.preview.lines;
    EXPECT_EQ(slideLines(preview).size(), 7 * GetParam().slides);
    EXPECT_EQ(preview[3],
              std::string("<param name=\"# of slides\"     value=\"") + GetParam().count + "\">");
    EXPECT_EQ(preview.back(), "</applet>");
    // With no slides the closing tag comes straight after the settings lines, so the message line
    // is the last but one.
    if (GetParam().slides == 0) {
        EXPECT_EQ(preview[preview.size() - 2], "<param name=\"message\"       value=\"\">");
    }
}

// Zero and negative counts give no slides and no error, down to the smallest 32-bit number. At the
// upper end, 255 slides give 1785 slide lines.
INSTANTIATE_TEST_SUITE_P(Counts, PageSlideCount,
                         ::testing::Values(CountCase{"0", 0}, CountCase{"-3", 0},
                                           CountCase{"-2147483648", 0}, CountCase{"1", 1},
                                           CountCase{"$2", 2}, CountCase{" 13", 13},
                                           CountCase{"255", 255}));

TEST(PageWriter, HoldsTheLargestSnippet) {
    PageRun run;
    run.alignment = 1;
    run.project.Settings.Alignment = "right";
    run.fields.A_numSlides_box = "254";
    // Effects 5 and 13 both have three parameters, the highest number in the catalogue, so every
    // slide takes eight lines.
    for (int f = 1; f <= 254; ++f) run.project.SlideTable[f].Effect = f % 2 ? "5" : "13";
    // Gives slide 1 the effect from the window; one with fewer parameters here would shorten the
    // snippet.
    run.fields.S_effectType = 5;
    run.make();
    // One paragraph line, 11 head lines, 254 * 8 = 2032 slide lines, "</applet>" and "</p>" make
    // 2046. The last slide starts at name 2530, so its third parameter is 2537. The page adds 10 +
    // 5 lines around them.
    EXPECT_EQ(run.preview.lines.size(), 2046u);
    EXPECT_EQ(run.preview.lines[2044], "</applet>");
    EXPECT_EQ(run.preview.lines[2043], slideLine(2537, ""));
    EXPECT_EQ(run.pageLines().size(), 2046u + 15u);
}

// Every value that the user types or the project holds, with the four characters that the
// markup reads as its own: the page and the preview say what was typed.
struct EscapedValue {
    const char* what;
    // A plain function pointer, so the lambdas that fill it cannot capture anything; the typed
    // text comes in as an argument.
    void (*set)(PageRun&, const std::string&);
    // The line's start, up to and including value=".
    const char* lineStart;
};

void PrintTo(const EscapedValue& c, std::ostream* out) {
    *out << c.what;
}

class PageEscapesValue : public ::testing::TestWithParam<EscapedValue> {};

TEST_P(PageEscapesValue, WritesAmpersandQuoteAndAnglesAsEntities) {
    // Holds a quote followed by an angle bracket, which unescaped would end the value and the tag
    // and let the rest of the text act as markup.
    const std::string typed = "He said \"hi\" & <b>bye</b> \"><script>x</script>";
    const std::string line = std::string(GetParam().lineStart) +
                             "He said &quot;hi&quot; &amp; &lt;b&gt;bye&lt;/b&gt; "
                             "&quot;&gt;&lt;script&gt;x&lt;/script&gt;\">";
    PageRun run;
    // Three parameters are needed so that a line named 7 exists for the third parameter's case.
    run.fields.S_effectType = 5;  // "Qubes": three parameters
    run.project.SlideTable[1].Effect = "5";
    GetParam().set(run, typed);
    run.make();
    // The line ends on both sides make this a match of one whole line, not of a part.
    EXPECT_NE(run.page().find("\r\n" + line + "\r\n"), std::string::npos) << run.page();
    EXPECT_NE(std::find(run.preview.lines.begin(), run.preview.lines.end(), line),
              run.preview.lines.end());
    // No line of the snippet holds more than the two quotes of the name and the value's two.
    for (const std::string& l : run.preview.lines) {
        if (l.rfind("<param", 0) == 0) {
            EXPECT_EQ(std::count(l.begin(), l.end(), '"'), 4) << l;
        }
    }
}

// The spacing before value= differs from name to name, so each case spells out its line's start.
// Slide 1's parameters are set in the window, its image, delay and colour directly in the table.
INSTANTIATE_TEST_SUITE_P(
    Values, PageEscapesValue,
    ::testing::Values(
        EscapedValue{"link", [](PageRun& r, const std::string& t) { r.fields.A_linkTo = t; },
                     "<param name=\"link\"               value=\""},
        EscapedValue{"message",
                     [](PageRun& r, const std::string& t) {
                         r.fields.No_Text_Check = false;
                         r.fields.A_text = t;
                     },
                     "<param name=\"message\"       value=\""},
        EscapedValue{"slide rate",
                     [](PageRun& r, const std::string& t) { r.fields.A_slideRate_box = t; },
                     "<param name=\"slide rates\"     value=\""},
        EscapedValue{"font size",
                     [](PageRun& r, const std::string& t) { r.project.Settings.FontSize = t; },
                     "<param name=\"f_size\"            value=\""},
        EscapedValue{"font colour",
                     [](PageRun& r, const std::string& t) { r.project.Settings.FontColor = t; },
                     "<param name=\"f_color\"          value=\""},
        EscapedValue{"font style",
                     [](PageRun& r, const std::string& t) { r.project.Settings.FontStyle = t; },
                     "<param name=\"f_style\"           value=\""},
        EscapedValue{"scroll speed",
                     [](PageRun& r, const std::string& t) {
                         r.fields.No_Text_Check = false;
                         r.fields.scroll_speedBox = t;
                     },
                     "<param name=\"f_speed\"         value=\""},
        EscapedValue{"image",
                     [](PageRun& r, const std::string& t) { r.project.SlideTable[1].BkImage = t; },
                     "<param name=\"0\"            value=\""},
        EscapedValue{
            "frame delay",
            [](PageRun& r, const std::string& t) { r.project.SlideTable[1].FrameDelay = t; },
            "<param name=\"3\"            value=\""},
        EscapedValue{"colour",
                     [](PageRun& r, const std::string& t) { r.project.SlideTable[1].Color = t; },
                     "<param name=\"4\"            value=\""},
        EscapedValue{"first parameter",
                     [](PageRun& r, const std::string& t) { r.fields.S_param[0] = t; },
                     "<param name=\"5\"            value=\""},
        EscapedValue{"third parameter",
                     [](PageRun& r, const std::string& t) { r.fields.S_param[2] = t; },
                     "<param name=\"7\"            value=\""}));

// The slide count that the page names is checked as a number first; what the number parse
// reads is all digits, so only the other values above can hold markup.

TEST(PageWriter, TheTitleLineEscapesAmpersandAndLessThanButTheFileNameStaysAsTyped) {
    PageRun run;
    // In the title element's text only "&" and "<" are replaced; quotes and ">" stay. The path is
    // built from the raw title, so no entity may turn up in the file name.
    run.fields.html_title = "Tom & \"Jerry\" <3 >";
    run.make();
    EXPECT_EQ(run.pagePath(), run.folder.file("Tom & \"Jerry\" <3 >.htm"));
    EXPECT_EQ(run.pageLines().at(3), "<title>Tom &amp; \"Jerry\" &lt;3 ></title>");
    EXPECT_EQ(entriesIn(run.folder.str()), std::vector<std::string>{"Tom & \"Jerry\" <3 >.htm"});
}

// The references of characters outside the page's 8-bit set are markup of the program's
// own: made after the escaping, they are not escaped again, and a typed reference is text.
TEST(PageWriter, EscapingAndCharacterReferencesStaySeparate) {
    PageRun run;
    run.fields.No_Text_Check = false;
    // An omega, an e with acute and a reference typed by hand. Escaping first turns the typed
    // "&#937;" into "&amp;#937;", and the encoding step then makes "&#937;" from the real omega.
    // In the opposite order both would come out as "&amp;#937;".
    run.fields.A_text = "\xCE\xA9 & \xC3\xA9 &#937;";
    run.fields.html_title = "\xCE\xA9 & <";
    run.make();
    const std::string page = run.page();
    EXPECT_NE(page.find("value=\"&#937; &amp; \xE9 &amp;#937;\">\r\n"), std::string::npos);
    EXPECT_NE(page.find("<title>&#937; &amp; &lt;</title>\r\n"), std::string::npos);
    // The preview is escaped too but stays in UTF-8, so the omega is still a character there and
    // not a reference.
    EXPECT_EQ(run.preview.lines[10],
              "<param name=\"message\"       value=\"\xCE\xA9 &amp; \xC3\xA9 &amp;#937;\">");
}

TEST(PageWriter, WritesTheFileInWindows1252AndKeepsThePreviewAsTyped) {
    PageRun run;
    run.fields.html_title = "Caf\xC3\xA9";
    run.fields.No_Text_Check = false;
    // One character of each kind: the euro sign becomes the single byte 80, omega and the emoji
    // have no place in Windows-1252 and become decimal references, and the stray byte FF, which is
    // not valid UTF-8, becomes 65533, the replacement character. The preview keeps even that byte.
    run.fields.A_text = "\xE2\x82\xAC 5 \xCE\xA9 \xF0\x9F\x98\x80 \xFF";
    run.make();
    // The file name keeps the UTF-8 bytes of the title; only the content is converted.
    EXPECT_EQ(run.pagePath(), run.folder.file("Caf\xC3\xA9.htm"));
    const std::string page = run.page();
    EXPECT_NE(page.find("<title>Caf\xE9</title>\r\n"), std::string::npos);
    EXPECT_NE(page.find("value=\"\x80 5 &#937; &#128512; &#65533;\">\r\n"), std::string::npos);
    EXPECT_EQ(
        run.preview.lines[10],
        "<param name=\"message\"       value=\"\xE2\x82\xAC 5 \xCE\xA9 \xF0\x9F\x98\x80 \xFF\">");
}

TEST(PageWriter, EveryLineOfThePageEndsInCrLf) {
    PageRun run;
    run.fields.A_numSlides_box = "4";
    // Adds the paragraph lines, so that their ends are checked as well.
    run.alignment = 0;
    run.make();
    const std::string page = run.page();
    ASSERT_GE(page.size(), 2u);
    EXPECT_EQ(page.substr(page.size() - 2), "\r\n");
    for (std::size_t at = page.find('\n'); at != std::string::npos; at = page.find('\n', at + 1))
        EXPECT_EQ(page[at - 1], '\r') << "at byte " << at;
    // Those three bytes are the UTF-8 byte-order mark, which would contradict a page written in
    // Windows-1252.
    EXPECT_NE(page.substr(0, 3), "\xEF\xBB\xBF");
}

TEST(PageWriter, AnEmptyTitleGivesTheFileDotHtm) {
    PageRun run;
    run.fields.html_title = "";
    run.make();
    // An empty title is accepted: the extension alone is the name, and the title element is empty.
    EXPECT_EQ(entriesIn(run.folder.str()), Lines{".htm"});
    EXPECT_EQ(run.pageLines()[3], "<title></title>");
}

TEST(PageWriter, SameTitleOverwritesAndANewTitleMakesANewFile) {
    PageRun run;
    run.fields.A_width_box = "100";
    run.make();
    run.fields.A_width_box = "200";
    run.make();
    EXPECT_EQ(entriesIn(run.folder.str()), Lines{"Sample .htm"});
    // Index 12 is the applet tag, after ten head lines and two comments.
    EXPECT_EQ(run.pageLines()[12], "<applet code=quendrix1 width=200 height=1>");
    run.fields.html_title = "Other";
    run.make();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(entriesIn(run.folder.str()), (Lines{"Other.htm", "Sample .htm"}));
    EXPECT_EQ(readFile(run.folder.file("Sample .htm")).find("width=100"), std::string::npos);
    EXPECT_NE(readFile(run.folder.file("Sample .htm")).find("width=200"), std::string::npos);
}

struct PathCase {
    const char* folder;
    const char* title;
    const char* path;
};

class PagePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(PagePath, JoinsFolderSeparatorTitleAndExtension) {
    EXPECT_EQ(pageFilePath(GetParam().folder, GetParam().title), GetParam().path);
}

// The parts are joined without any interpretation: an empty folder yields a path at the root, and
// a title that already ends in ".htm" gets the extension a second time.
INSTANTIATE_TEST_SUITE_P(
    Joins, PagePath,
    ::testing::Values(PathCase{"/home/ann/pages", "Sample ", "/home/ann/pages/Sample .htm"},
                      PathCase{"", "Sample ", "/Sample .htm"}, PathCase{"/work", "", "/work/.htm"},
                      PathCase{"/work", "a.htm", "/work/a.htm.htm"}));

TEST(PageWriter, TheAddressCommentNamesHostAndPathWithoutAScheme) {
    EXPECT_EQ(std::string_view(MakerWebPage).find("://"), std::string_view::npos);
    // The check above would also pass for an empty text, so this one is needed with it.
    EXPECT_FALSE(MakerWebPage.empty());
}

TEST(PageWriter, ArmsThePendingTestRunOnceThePageIsComplete) {
    PageRun run;
    run.testRunPending = true;
    std::string pageWhenArmed;
    // Replaces the fixture's callback, so it has to count the call itself. Reading the page at
    // this moment shows that the file is complete under its final name before the timer is armed.
    run.context.armTestRunTimer = [&] {
        ++run.timerArmed;
        pageWhenArmed = run.page();
    };
    run.make();
    EXPECT_EQ(run.timerArmed, 1);
    EXPECT_FALSE(run.testRunPending);
    EXPECT_EQ(pageWhenArmed, FreshPage);
    // The first call cleared the pending mark, so writing the page again leaves the timer alone.
    run.make();
    EXPECT_EQ(run.timerArmed, 1) << "armed again without a test run pending";
}

TEST(PageWriter, ArmsNothingWithoutAPendingTestRun) {
    PageRun run;
    run.make();
    EXPECT_EQ(run.timerArmed, 0);
    EXPECT_FALSE(run.testRunPending);
}

}  // namespace
}  // namespace quendrix
