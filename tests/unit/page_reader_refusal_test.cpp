// SPDX-License-Identifier: MIT
// The page reader's refusals: a page with one fault gives its first line at fault and no
// project; and what becomes of files that cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>

#include "page/page_reader.h"
#include "reader_fixture.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

// The refusals: a page with one fault each, made from a page Quendrix wrote.
struct Refusal {
    // Shown by PrintTo when a case fails.
    const char* name;
    // Takes the page as written and returns the faulty copy; the result must differ from what it
    // was given.
    std::function<std::string(const std::string&)> change;
    // The line expected at fault: the first line that holds this text, or none at all.
    const char* lineHolding;
    // The whole message expected, compared word for word and without the line number.
    const char* what;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

// Two slides: Waterbed (two parameters) and Qubes (three).
std::string twoSlidePage() {
    // The parameter names of slide n start at 10 * (n - 1). Slide 2 therefore owns 10 (image), 11
    // (effect), 12 (frames), 13 (frame rate), 14 (color) and 15 to 17 for the three parameters of
    // its effect. The cases below rely on these names.
    return writtenPage([](PageRun& r) {
        r.fields.A_numSlides_box = "2";
        r.fields.S_param = {"3", "4", "", "", ""};
        r.project.SlideTable[2] = {"two.gif", "5", "1", "10", "2", {"5", "6", "7", "", ""}};
    });
}

// The closure keeps copies of both texts: it is called long after the temporaries made from the
// literals in the case table are gone.
std::function<std::string(const std::string&)> replacing(const std::string& from,
                                                         const std::string& to) {
    return [from, to](const std::string& page) { return replaceAll(page, from, to); };
}

// Writes the parameter's line anew with another value. The value goes in unescaped, so one holding
// a quotation mark would end the attribute early.
std::function<std::string(const std::string&)> withLine(const std::string& name,
                                                        const std::string& value) {
    const int blanks = name.size() < 3 ? 12 : 1;
    return [=](const std::string& page) {
        // The closing quotation mark is part of the search, so that "1" does not find the line of
        // "11".
        const std::string start = "<param name=\"" + name + "\"";
        const std::size_t at = page.find(start);
        // When the name was not found, this search starts at npos and gives npos too, so it may
        // stand before the check.
        const std::size_t end = page.find("\r\n", at);
        // An unknown name gives the page back unchanged, which the test then reports as a change
        // that did nothing.
        if (at == std::string::npos) return page;
        std::string line =
            start + std::string(static_cast<std::size_t>(blanks), ' ') + "value=\"" + value + "\">";
        // The rest starts at the old line's CR LF, so the line count of the page stays the same.
        return page.substr(0, at) + line + page.substr(end);
    };
}

// Takes a parameter's line out of the page. The name must be one that the page holds.
std::function<std::string(const std::string&)> withoutLineOf(const std::string& name) {
    return [name](const std::string& page) {
        const std::size_t at = page.find("<param name=\"" + name + "\"");
        // The 2 skips the CR LF, so no empty line stays behind and the lines below move up by one.
        return page.substr(0, at) + page.substr(page.find("\r\n", at) + 2);
    };
}

class PageReaderRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(PageReaderRefuses, NamesTheFirstLineAtFaultAndGivesNothing) {
    const std::string page = GetParam().change(twoSlidePage());
    // A change whose search text no longer occurs would leave a faultless page; this says so
    // before the reader is asked.
    ASSERT_NE(page, twoSlidePage());
    const PageReadResult result = readPage(page);
    // Has to be an ASSERT, since std::get on the other alternative would throw.
    ASSERT_TRUE(std::holds_alternative<PageReadError>(result)) << page;
    const PageReadError& error = std::get<PageReadError>(result);
    int expectedLine = 0;
    // With no text to look for, the expected line stays 0, which stands for a fault of the file as
    // a whole.
    if (GetParam().lineHolding[0] != '\0') {
        const std::size_t at = page.find(GetParam().lineHolding);
        ASSERT_NE(at, std::string::npos);
        expectedLine = 1 + static_cast<int>(std::count(page.begin(), page.begin() + at, '\n'));
    }
    EXPECT_EQ(error.line, expectedLine);
    EXPECT_EQ(error.what, GetParam().what);
}

// Page values differ from the editor's: effects are written from 1, so 20 means index 19, one past
// the last, and frames are written plus 2, so 2 means no frames. Ranges are tried just past their
// ends, such as 255 slides or a height of 32768. A missing parameter is reported at the applet's
// end tag, the first place where it is certain, but a missing end tag at the line where the applet
// starts.
INSTANTIATE_TEST_SUITE_P(
    Faults, PageReaderRefuses,
    ::testing::Values(
        Refusal{"no_applet", replacing("<applet code=quendrix1", "<object code=quendrix1"), "",
                "it holds no Quendrix slide show (an <applet> tag with code=quendrix1)"},
        Refusal{"another_applet", replacing("code=quendrix1", "code=slides"), "",
                "it holds no Quendrix slide show (an <applet> tag with code=quendrix1)"},
        Refusal{"applet_in_a_comment", replacing("<applet", "<!-- <applet"), "",
                "it holds no Quendrix slide show (an <applet> tag with code=quendrix1)"},
        Refusal{"effect_index_19", withLine("11", "20"), "<param name=\"11\"",
                "slide 2: the effect number \"20\" is not one of Quendrix's effects (1 to 19)"},
        Refusal{"effect_0", withLine("1", "0"), "<param name=\"1\"",
                "slide 1: the effect number \"0\" is not one of Quendrix's effects (1 to 19)"},
        Refusal{"255_slides", withLine("# of slides", "255"), "# of slides",
                "the number of slides \"255\" is not a number between 1 and 254"},
        Refusal{"no_slides", withLine("# of slides", "0"), "# of slides",
                "the number of slides \"0\" is not a number between 1 and 254"},
        Refusal{"slide_count_blank", withLine("# of slides", ""), "# of slides",
                "the number of slides \"\" is not a number between 1 and 254"},
        Refusal{"width_0", replacing("width=1 ", "width=0 "), "<applet",
                "the applet width \"0\" is not a number between 1 and 32767"},
        Refusal{"height_too_large", replacing("height=1>", "height=32768>"), "<applet",
                "the applet height \"32768\" is not a number between 1 and 32767"},
        Refusal{"slide_rate_text", withLine("slide rates", "fast"), "slide rates",
                "the slide rate \"fast\" is not a number between 1 and 32767"},
        Refusal{"speed_too_fast", withLine("f_speed", "1000"), "f_speed",
                "the text scroll speed \"1000\" is not a number between -999 and 999"},
        Refusal{"parameter_too_large", withLine("5", "1001"), "<param name=\"5\"",
                "slide 1: the Horizontal Waves \"1001\" is not a number between 0 and 1000"},
        Refusal{"frame_rate_negative", withLine("13", "-1"), "<param name=\"13\"",
                "slide 2: the frame rate \"-1\" is not a number between 0 and 32767"},
        Refusal{"no_frames", withLine("2", "2"), "<param name=\"2\"",
                "slide 1: the frames value \"2\" is not a number between 3 and 32769 (the "
                "number of frames plus 2)"},
        Refusal{"color_17", withLine("14", "17"), "<param name=\"14\"",
                "slide 2: the color number \"17\" is not one of the 16 slide colors"},
        Refusal{"font_style_3", withLine("f_style", "3"), "f_style",
                "the font style \"3\" is not 0 (plain), 1 (bold) or 2 (italic)"},
        Refusal{"font_color_unknown", withLine("f_color", "Mauve"), "f_color",
                "the font color \"Mauve\" is not one of the 12 font colors"},
        Refusal{"alignment_unknown",
                replacing("<!- This Applet", "<p align=justify>\r\n<!- This Applet"), "<p align",
                "the alignment \"justify\" is not left, right or center"},
        Refusal{"parameter_twice",
                replacing("<param name=\"f_size\"",
                          "<param name=\"link\" value=\"x\">\r\n"
                          "<param name=\"f_size\""),
                "<param name=\"link\" value=\"x\"", "the parameter \"link\" is given twice"},
        Refusal{"slide_line_missing", withoutLineOf("13"), "</applet>",
                "the applet ends without the parameter \"13\" (the frame rate of slide 2)"},
        Refusal{"effect_parameter_missing", withoutLineOf("17"), "</applet>",
                "the applet ends without the parameter \"17\" (the Y movement of slide 2)"},
        Refusal{"setting_missing", withoutLineOf("f_size"), "</applet>",
                "the applet ends without the parameter \"f_size\""},
        Refusal{"cut_inside_a_tag",
                [](const std::string& p) { return p.substr(0, p.find("<param name=\"16\"") + 20); },
                "<param name=\"16\"", "the file ends inside a tag"},
        Refusal{"cut_before_the_end",
                [](const std::string& p) { return p.substr(0, p.find("</applet>")); }, "<applet",
                "the applet has no end: \"</applet>\" is missing"},
        Refusal{"first_fault_wins",
                [](const std::string& p) {
                    // The page gets two faults: a bad width in the applet tag and a bad effect in
                    // a line below it. The one nearer the top must be reported.
                    return withLine("11", "20")(replaceAll(p, "width=1 ", "width=x "));
                },
                "<applet", "the applet width \"x\" is not a number between 1 and 32767"}));

// Only asks for some error text, not for its wording. The second input is given its length of 4,
// since it starts with a NUL and would otherwise be empty.
TEST(PageReader, RefusesWhatHoldsNoPage) {
    for (const std::string& bytes :
         {std::string(), std::string("\0\xFF\xFE<", 4), std::string("<html><body>Hi</body></html>"),
          std::string("<applet code=quendrix1 width=1 height=1")}) {
        const PageReadResult result = readPage(bytes);
        ASSERT_TRUE(std::holds_alternative<PageReadError>(result)) << bytes;
        EXPECT_FALSE(std::get<PageReadError>(result).what.empty());
    }
}

// Only the last part of the path is shown.
TEST(PageReader, TheErrorTextNamesTheFileAndTheLine) {
    EXPECT_EQ(pageReadErrorText("/home/me/pages/x.htm",
                                {12,
                                 "slide 2: the effect number \"20\" is not one of Quendrix's "
                                 "effects (1 to 19)"}),
              "Quendrix could not open the page \"x.htm\": line 12: slide 2: the effect number "
              "\"20\" is not one of Quendrix's effects (1 to 19)");
    EXPECT_EQ(pageReadErrorText("x.htm", {0, "it is not a file"}),
              "Quendrix could not open the page \"x.htm\": it is not a file");
}

TEST(PageReaderFile, ReadsTheFileThatTheWriterWrote) {
    PageRun run;
    showOfThree(run);
    run.make();
    const PageReadResult result = readPageFile(run.pagePath());
    ASSERT_TRUE(isOpened(result));
    // Comparing all the bytes covers every value on the page at once.
    EXPECT_EQ(writeAgain(std::get<OpenedPage>(result)), run.page());
    EXPECT_EQ(std::get<OpenedPage>(result).project.Settings.PageTitle, "My show");
}

TEST(PageReaderFile, RefusesWhatCannotBeReadWithoutALine) {
    TempFolder folder;
    // A page that opens after all gives line -1 and the text "read", which none of the checks
    // below expect, so an unexpected success shows up as a plain mismatch.
    const auto errorOf = [](const std::string& path) {
        const PageReadResult result = readPageFile(path);
        return std::holds_alternative<PageReadError>(result) ? std::get<PageReadError>(result)
                                                             : PageReadError{-1, "read"};
    };
    const PageReadError missing = errorOf(folder.file("none.htm"));
    EXPECT_EQ(missing.line, 0);
    EXPECT_EQ(missing.what, "File not found");
    // A missing folder on the way gives the same text as a missing file.
    EXPECT_EQ(errorOf(folder.file("no folder/x.htm")).what, "File not found");
    const std::string pipe = folder.file("pipe.htm");
    // Opening a pipe for reading normally waits for a writer, and there is none here, so a reader
    // that opened it plainly would hang.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(errorOf(pipe).what, "it is not a file");
    const PageReadError folderError = errorOf(folder.sub("a folder.htm"));
    EXPECT_EQ(folderError.line, 0);
    EXPECT_EQ(folderError.what, "it is not a file");

    // A page of more than the limit: the bytes past it are never read.
    const std::string large = folder.file("large.htm");
    writeFile(large, twoSlidePage());
    // Growing a file this way fills it with NUL bytes, one past the limit, without the test having
    // to build 64 MB in memory.
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(PageFileSizeLimit) + 1), 0);
    EXPECT_EQ(errorOf(large).what, "it is larger than 64 MB, too large for a page");
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(PageFileSizeLimit)), 0);
    // Exactly at the limit the page opens, and the NUL bytes after its last line do no harm to the
    // reading.
    EXPECT_TRUE(isOpened(readPageFile(large)));

    // A page that the user may not read; as root, read by nobody.
    const std::string locked = folder.file("locked.htm");
    writeFile(locked, twoSlidePage());
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    // The comparison is made inside the call and comes back as a number, 0 when the text was the
    // expected one.
    EXPECT_EQ(runUnprivileged([&] { return errorOf(locked).what == "File access denied" ? 0 : 1; }),
              0);
}

TEST(PageReaderFile, LeavesNoFileOpen) {
    TempFolder folder;
    // Counted after the temporary folder exists, so that whatever it keeps open is in both counts.
    const std::size_t before = openFileDescriptors();
    readPageFile(folder.file("none.htm"));
    // A folder can be opened like a file even though it is refused as a page, so this is a way out
    // on which a descriptor could be left behind.
    readPageFile(folder.str());
    EXPECT_EQ(openFileDescriptors(), before);
}

}  // namespace
}  // namespace quendrix
