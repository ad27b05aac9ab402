// SPDX-License-Identifier: MIT
#include "page/page_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "page/snippet.h"
#include "project/colors.h"
#include "reader_fixture.h"

namespace quendrix {
namespace {

using namespace quendrix::fixtures;

// Checks that a page read back gives the project it was written from. Pages are made by the page
// writer from the editor's fields and a project, read, and often written again, where the bytes
// must match the first page. Other tests change such a page's outward form, read one typed by
// hand, or read a saved snippet, and then look at single values. Since the checks lean on the
// writer, a change in how it writes a value can show up here as well as a change in the reader.
struct RoundTrip {
    const char* name;
    // Runs on a fresh page run before the page is written, and may change the editor's fields, the
    // project or the alignment.
    std::function<void(PageRun&)> setup;
    // Whether the page is written with the player's script line; the reader must report the same.
    // Most cases leave it out and get false.
    bool playerScript = false;
};

void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << c.name;
}

class PageReaderRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The reader may drop or alter nothing that the writer puts on the page: a value lost in reading
// would be missing from the second page.
TEST_P(PageReaderRoundTrip, WritingWhatWasReadGivesTheSameBytes) {
    const std::string page = writtenPage(GetParam().setup, GetParam().playerScript);
    const PageReadResult result = readPage(page);
    ASSERT_TRUE(isOpened(result));
    // Refers into the result, which therefore has to stay alive to the end of the test.
    const OpenedPage& opened = std::get<OpenedPage>(result);
    // Holds for the case with an empty title as well: it is the title tag that counts, not its
    // text.
    EXPECT_TRUE(opened.hasTitle);
    EXPECT_EQ(opened.playerScript, GetParam().playerScript);
    EXPECT_EQ(writeAgain(opened), page);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PageReaderRoundTrip,
    ::testing::Values(
        RoundTrip{"fresh", [](PageRun&) {}}, RoundTrip{"show_of_three", showOfThree},
        RoundTrip{"player_line", [](PageRun&) {}, true},
        RoundTrip{"player_line_and_alignment", showOfThree, true},
        RoundTrip{"align_left",
                  [](PageRun& r) {
                      // The alignment is kept twice, as the index of the box and as a word in the
                      // settings, and the two have to agree: 0 is left, 1 right and 2 center.
                      r.alignment = 0;
                      r.project.Settings.Alignment = "left";
                  }},
        RoundTrip{"align_right",
                  [](PageRun& r) {
                      r.alignment = 1;
                      r.project.Settings.Alignment = "right";
                  }},
        RoundTrip{"escaped_values",
                  [](PageRun& r) {
                      // Mixes bare special characters with text that already looks like an entity.
                      // An ampersand followed by amp; that was typed as text must come back as
                      // those five characters, which works only if the page is escaped once and
                      // decoded once.
                      const std::string typed = "a \"b\" & <c> 'd' &amp; &#937; &lt";
                      r.fields.html_title = "Tom & \"Jerry\" <3 > &amp;";
                      r.fields.A_linkTo = typed;
                      r.fields.No_Text_Check = false;
                      // The end tag of the applet inside a quoted value is only text and must not
                      // end the applet.
                      r.fields.A_text = typed + " </applet>";
                      r.project.SlideTable[1].BkImage = "<img>&\".gif";
                      r.project.Settings.FontSize = "\"24\" & <";
                  }},
        RoundTrip{
            "outside_the_8_bit_set",
            [](PageRun& r) {
                // Omega is outside Windows-1252 while the accented e and the euro sign are inside
                // it, so one title needs both ways of writing a character.
                r.fields.html_title = "\xCE\xA9mega caf\xC3\xA9 \xE2\x82\xAC";
                r.fields.No_Text_Check = false;
                // Omega, a smiley, U+0080 and U+0081 (no Windows-1252 character of
                // their own), U+FFFD, a byte that is not UTF-8, and the euro sign.
                r.fields.A_text =
                    "\xCE\xA9 \xF0\x9F\x98\x80 \xC2\x80\xC2\x81 \xEF\xBF\xBD \xFF \xE2\x82\xAC";
                // The first accented letter belongs to the 8-bit set, the second, U+0101, does
                // not.
                r.project.SlideTable[1].BkImage = "bild\xC3\xA4\xC4\x81.gif";
            }},
        RoundTrip{"254_slides_every_effect",
                  [](PageRun& r) {
                      // The largest slide count that the reader takes.
                      r.fields.A_numSlides_box = "254";
                      r.fields.S_effectType = 13;
                      r.fields.S_param = {"1000", "0", "999", "", ""};
                      // Starts at 2, as the first slide gets its effect and parameters from the
                      // editor's fields above.
                      for (int n = 2; n <= 254; ++n) {
                          TSlide& s = r.project.SlideTable[n];
                          // Runs through the indices 0 to 18, so each of the 19 effects occurs;
                          // slide 19 gets 0 again.
                          s.Effect = std::to_string(n % 19);
                          // Ends at 25400 for slide 254, still below the limit for frames.
                          s.Frames = std::to_string(n * 100);
                          // Every third slide has an empty delay, so blank and filled values stand
                          // side by side.
                          s.FrameDelay = n % 3 == 0 ? "" : std::to_string(n);
                          // Colors go from 1 to 16: slide 15 gets 16 and slide 16 gets 1.
                          s.Color = std::to_string(1 + n % 16);
                          s.BkImage = "slide" + std::to_string(n) + ".jpg";
                          // Slide 254 gets 254, 746 and 2; over the loop the numbers stay between
                          // 0 and 998.
                          s.Params = {std::to_string(n), std::to_string(1000 - n),
                                      std::to_string(n % 7), "", ""};
                      }
                  }},
        RoundTrip{"numbers_as_the_fields_keep_them",
                  [](PageRun& r) {
                      // Fields keep a number as it was typed, with blanks, a plus sign or in
                      // hexadecimal, where $3E8 is 1000. The page has to come back with the same
                      // bytes, whatever form the number has.
                      r.fields.A_width_box = " 12";
                      r.fields.A_height_box = "$3E8";
                      r.fields.A_numSlides_box = " 2";
                      r.fields.A_slideRate_box = "+5";
                      r.fields.No_Text_Check = false;
                      // A minus sign alone is no number, yet a page made with it in the field must
                      // still open.
                      r.fields.scroll_speedBox = "-";
                      r.fields.S_param = {"007", " ", "", "", ""};
                      r.project.SlideTable[1].Frames = " 5";
                      r.project.SlideTable[1].FrameDelay = " ";
                      r.project.SlideTable[2].Frames = "$10";
                      r.project.SlideTable[2].FrameDelay = "0";
                  }},
        RoundTrip{"blank_sizes",
                  [](PageRun& r) {
                      // Unlike a width of 0, a blank size does not make the page one that the
                      // reader refuses.
                      r.fields.A_width_box = "";
                      r.fields.A_height_box = " ";
                      r.fields.A_slideRate_box = "";
                  }},
        RoundTrip{"as_reset_all_leaves_it",
                  [](PageRun& r) {
                      r.fields.html_title = "Quendrix";
                      // All five boxes are filled, although the effect at index 0 uses only two
                      // parameters.
                      r.fields.S_param = {"1", "1", "1", "1", "1"};
                      r.project.SlideTable[1].FrameDelay = "0";
                      r.fields.No_Text_Check = false;
                      // The lowest scroll speed that the reader takes.
                      r.fields.scroll_speedBox = "-999";
                  }},
        RoundTrip{"empty_title", [](PageRun& r) { r.fields.html_title = ""; }}));

TEST(PageReader, EveryFontColorStyleAndSizeRoundTrips) {
    // Goes by the program's own table, so a color added there is tried here without a change to
    // the test.
    for (const FontColor& color : FontColors()) {
        for (const char* style : {"0", "1", "2"}) {
            // The font size is free text to the reader: an empty size and "abc" come back as they
            // stand.
            for (const char* size : {"", "72", "abc"}) {
                // Names the combination in a failure, which would otherwise not tell which round
                // of the three loops it came from.
                SCOPED_TRACE(std::string(color.name) + " " + style + " " + size);
                const std::string page = writtenPage([&](PageRun& r) {
                    r.project.Settings.FontColor = std::string(color.name);
                    r.project.Settings.FontStyle = style;
                    r.project.Settings.FontSize = size;
                });
                const PageReadResult result = readPage(page);
                // Ends the whole test at the first page that does not open, since the lines below
                // need its project.
                ASSERT_TRUE(isOpened(result));
                const TAppletSettings& read = std::get<OpenedPage>(result).project.Settings;
                EXPECT_EQ(read.FontColor, color.name);
                EXPECT_EQ(read.FontStyle, style);
                EXPECT_EQ(read.FontSize, size);
                EXPECT_EQ(writeAgain(std::get<OpenedPage>(result)), page);
            }
        }
    }
}

// Not only the bytes: the editor gets the values as it holds them.
TEST(PageReader, GivesTheProjectAsTheEditorHoldsIt) {
    const PageReadResult result = readPage(writtenPage(showOfThree, true));
    ASSERT_TRUE(isOpened(result));
    const OpenedPage& page = std::get<OpenedPage>(result);
    const TAppletSettings& s = page.project.Settings;
    EXPECT_EQ(s.Width, "400");
    EXPECT_EQ(s.Height, "300");
    EXPECT_EQ(s.SlideCount, "3");
    EXPECT_EQ(s.SlideRate, "2000");
    // The ampersand is escaped on the page and must arrive here as the single character.
    EXPECT_EQ(s.Link, "http://www.example.org/?a=1&b=2");
    EXPECT_EQ(s.PageTitle, "My show");
    EXPECT_EQ(s.Message, "Welcome \"home\"");
    EXPECT_EQ(s.ScrollSpeed, "-5");
    EXPECT_EQ(s.FontSize, "18");
    EXPECT_EQ(s.FontColor, "LightPink");
    EXPECT_EQ(s.FontStyle, "2");
    EXPECT_EQ(s.Alignment, "center");
    // The index goes with the word checked above it; both are set from the one alignment on the
    // page.
    EXPECT_EQ(page.alignmentIndex, 2);
    EXPECT_TRUE(page.playerScript);
    EXPECT_EQ(page.project.CurrentSlide, 1);

    const TSlide& first = page.project.SlideTable[1];
    EXPECT_EQ(first.BkImage, "one.jpg");
    // The page holds 6, since effects are written from 1 and kept from 0.
    EXPECT_EQ(first.Effect, "5");
    EXPECT_EQ(first.Frames, "5");  // the page holds 7
    EXPECT_EQ(first.FrameDelay, "40");
    EXPECT_EQ(first.Color, "3");
    // This effect takes three parameters; the places it does not use stay empty.
    EXPECT_EQ(first.Params, (std::array<std::string, 5>{"4", "10", "20", "", ""}));
    const TSlide& second = page.project.SlideTable[2];
    EXPECT_EQ(second.Effect, "13");
    EXPECT_EQ(second.Frames, "12");
    EXPECT_EQ(second.Params, (std::array<std::string, 5>{"7", "8", "9", "", ""}));
    const TSlide& third = page.project.SlideTable[3];
    EXPECT_EQ(third.Effect, "6");
    EXPECT_EQ(third.Params, (std::array<std::string, 5>{}));
    // The slides past the count keep their start values.
    const TSlide& fourth = page.project.SlideTable[4];
    EXPECT_EQ(fourth.Effect, "0");
    EXPECT_EQ(fourth.Frames, "1");
    EXPECT_EQ(fourth.Color, "1");
    EXPECT_EQ(fourth.BkImage, "");
}

TEST(PageReader, DecodesCharactersOutsideThe8BitSetAndTheSetsOwn) {
    const PageReadResult result = readPage(writtenPage([](PageRun& r) {
        r.fields.html_title = "\xCE\xA9 & <";
        r.fields.No_Text_Check = false;
        // The typed text at the end spells a character reference for Omega. It must come back as
        // those six characters and not as the letter, unlike the real Omega in the title.
        r.fields.A_text = "\xE2\x82\xAC \xC3\xA9 \xF0\x9F\x98\x80 &#937;";
    }));
    ASSERT_TRUE(isOpened(result));
    const TAppletSettings& s = std::get<OpenedPage>(result).project.Settings;
    EXPECT_EQ(s.PageTitle, "\xCE\xA9 & <");
    EXPECT_EQ(s.Message, "\xE2\x82\xAC \xC3\xA9 \xF0\x9F\x98\x80 &#937;");
}

// The same page in another dress reads to the same project: written again, it is the
// page as Quendrix writes it.
struct Dress {
    const char* name;
    // Takes the page as written and returns it in the other form, which must differ from it.
    std::function<std::string(const std::string&)> change;
};

void PrintTo(const Dress& c, std::ostream* out) {
    *out << c.name;
}

class PageReaderTolerates : public ::testing::TestWithParam<Dress> {};

TEST_P(PageReaderTolerates, ReadsThePageAsWritten) {
    const std::string page = writtenPage(showOfThree, true);
    const std::string dressed = GetParam().change(page);
    // Guards against a change whose search text the writer no longer produces, which would leave
    // nothing to test.
    ASSERT_NE(dressed, page);
    const PageReadResult result = readPage(dressed);
    ASSERT_TRUE(isOpened(result)) << dressed;
    // Compares with the page before the change, so whatever the other form added is expected to be
    // gone.
    EXPECT_EQ(writeAgain(std::get<OpenedPage>(result)), page);
}

INSTANTIATE_TEST_SUITE_P(
    Dresses, PageReaderTolerates,
    ::testing::Values(
        Dress{"lf_endings", [](const std::string& p) { return replaceAll(p, "\r\n", "\n"); }},
        Dress{"upper_case_tags",
              [](const std::string& p) {
                  std::string t = replaceAll(p, "<param name=", "<PARAM NAME=");
                  t = replaceAll(t, "value=", "VALUE=");
                  // The applet's code name changes case as well, so it has to be matched without
                  // regard to case. The text must stay as the writer puts it, or the applet tag is
                  // left in lower case.
                  t = replaceAll(t,
                                 "<applet code=quendrix1 width=", "<APPLET CODE=QUENDRIX1 WIDTH=");
                  t = replaceAll(t, "height=", "HEIGHT=");
                  t = replaceAll(t, "</applet>", "</APPLET>");
                  t = replaceAll(t, "<title>", "<TITLE>");
                  t = replaceAll(t, "</title>", "</Title>");
                  t = replaceAll(t, "<p align=center>", "<P ALIGN=CENTER>");
                  return replaceAll(t, "<script src=", "<SCRIPT SRC=");
              }},
        Dress{"white_space",
              [](const std::string& p) {
                  // Puts a tab, a line break and blanks between the tag and its attribute and
                  // blanks around the equals sign, all of which HTML allows.
                  std::string t = replaceAll(p, "<param name=", "<param \t\r\n  name = ");
                  t = replaceAll(t, "value=\"", "\n value\t=  \"");
                  t = replaceAll(t, "\">", "\"   \n >");
                  // The written applet tag has no quotation marks, so it is replaced whole; the
                  // search holds the 400 by 300 of the show of three. The new one also gives the
                  // code name with .class at its end.
                  return replaceAll(
                      t, "<applet code=quendrix1 width=400 height=300>",
                      "<applet\n code = \"quendrix1.class\"\n width = 400  height= \"300\" >");
              }},
        Dress{"single_quotes",
              [](const std::string& p) {
                  // The four quotation marks of every parameter line.
                  std::string t = p;
                  // Two marks stand around the name and two around the value. Marks inside a value
                  // are written as entities, so the first four on a line are exactly these. Each
                  // is replaced by one character, so positions found earlier stay valid.
                  for (std::size_t at = t.find("<param name=\""); at != std::string::npos;
                       at = t.find("<param name=\"", at + 1))
                      for (std::size_t q = t.find('"', at), k = 0; k < 4;
                           q = t.find('"', q + 1), ++k)
                          t[q] = '\'';
                  return t;
              }},
        Dress{"more_lines_around",
              [](const std::string& p) {
                  // An applet inside a comment, placed first, must not be taken for the slide
                  // show; its width of 9 would give it away.
                  std::string t =
                      "<!DOCTYPE html>\r\n<!-- <applet code=quendrix1 width=9 "
                      "height=9></applet> -->\r\n" +
                      p;
                  // Adds two more false starts ahead of the real applet: an applet tag inside a
                  // script's string, and an applet of another class whose link must not end up in
                  // the project.
                  t = replaceAll(t, "<body>\r\n",
                                 "<body>\r\n<h1>My pictures</h1>\r\n"
                                 "<script>var s = '<applet code=quendrix1>';</script>\r\n"
                                 "<applet code=other.class width=5 height=5>"
                                 "<param name=\"link\" value=\"no\"></applet>\r\n"
                                 "<p>Look:</p>\r\n");
                  return replaceAll(t, "</body>", "<p>The end</p>\r\n</body>");
              }},
        Dress{"other_parameters_inside", [](const std::string& p) {
                  // Names the applet does not read, a slide past the count, parameters
                  // that the slide's effect does not use, and a fallback text.
                  return replaceAll(p, "</applet>",
                                    "<param name=\"author\" value=\"me\">\r\n"
                                    "<param name=\"30\" value=\"four.gif\">\r\n"
                                    "<param name=\"28\" value=\"5000\">\r\n"
                                    "<param name=\"9\" value=\"abc\">\r\n"
                                    "Your browser shows no applets.\r\n</applet>");
              }}));

// A page as a person might type it: a byte order mark, tags in either case, values with double,
// single or no quotation marks, and several parameters on one line.
const char* const HandPage =
    "\xEF\xBB\xBF<!doctype html>\n"
    "<html lang=\"de\">\n"
    "<head>\n"
    "  <meta charset=\"UTF-8\">\n"
    "  <title>Unsere Bilder &amp; mehr</title>\n"
    "</head>\n"
    "<body>\n"
    "  <h1>Gr\xC3\xBC\xC3\x9F"
    "e</h1>\n"
    "  <P ALIGN=\"Right\">\n"
    "  <!-- the slide show -->\n"
    "  <APPLET CODE='quendrix1.class' WIDTH=320 HEIGHT=\"240\">\n"
    "    <PARAM NAME='# of slides' VALUE='2'>\n"
    "    <PARAM NAME='slide rates' VALUE='1500'>\n"
    "    <PARAM NAME='link' VALUE='https://example.org/?x=1&amp;y=&#x32;'>\n"
    "    <PARAM NAME='f_size' VALUE='16'>\n"
    "    <PARAM NAME='f_color' VALUE='lightgray'>\n"
    "    <PARAM NAME='f_style' VALUE='+1'>\n"
    "    <PARAM NAME='f_speed' VALUE='3'>\n"
    "    <PARAM NAME='message' VALUE='Sch\xC3\xB6n,\n  nicht?&nbsp;&apos;ja&apos;'>\n"
    "    <PARAM NAME=0 VALUE=a.jpg><PARAM NAME=1 VALUE=8><PARAM NAME=2 VALUE=3>\n"
    "    <PARAM NAME=3 VALUE=\"\"><PARAM NAME=4 VALUE=$A>\n"
    "    <param name=10 value=b.jpg><param name=11 value=' 2'><param name=12 value=4>\n"
    "    <param name=13 value=10><param name=14 value=16><param name=15 value=99>\n"
    "  </APPLET>\n"
    "  </P>\n"
    "  <script src=\"js/quendrix-player.js\" defer></script>\n"
    "</body>\n"
    "</html>\n";

TEST(PageReader, ReadsASnippetPastedIntoAPageOfTheUsersOwn) {
    const PageReadResult result = readPage(HandPage);
    ASSERT_TRUE(isOpened(result));
    const OpenedPage& page = std::get<OpenedPage>(result);
    const TAppletSettings& s = page.project.Settings;
    EXPECT_TRUE(page.hasTitle);
    EXPECT_EQ(s.PageTitle, "Unsere Bilder & mehr");
    // The page says Right with a capital; the index and the word below are those the editor uses.
    EXPECT_EQ(page.alignmentIndex, 1);
    EXPECT_EQ(s.Alignment, "right");
    // The script is recognised although it lies in a folder, carries another attribute and comes
    // after the applet.
    EXPECT_TRUE(page.playerScript);
    EXPECT_EQ(s.Width, "320");
    EXPECT_EQ(s.Height, "240");
    EXPECT_EQ(s.SlideCount, "2");
    // The reference x32 is hexadecimal for 50, the code of the digit 2, so y ends up as 2.
    EXPECT_EQ(s.Link, "https://example.org/?x=1&y=2");
    // The page says UTF-8; the line break in the value is a blank, as in the field.
    EXPECT_EQ(s.Message, "Sch\xC3\xB6n,   nicht?\xC2\xA0'ja'");
    // The choices are given as the editor stores them.
    EXPECT_EQ(s.FontColor, "lightGray");
    EXPECT_EQ(s.FontStyle, "1");
    const TSlide& first = page.project.SlideTable[1];
    // The page holds 8, and the index is one lower.
    EXPECT_EQ(first.Effect, "7");
    // The page's 3 is the number of frames plus 2.
    EXPECT_EQ(first.Frames, "1");
    // Written as $A, which is 10; the color is given back in decimal.
    EXPECT_EQ(first.Color, "10");
    const TSlide& second = page.project.SlideTable[2];
    // The blank in front of the page's 2 does not matter; one lower gives index 1.
    EXPECT_EQ(second.Effect, "1");
    EXPECT_EQ(second.Frames, "2");
    EXPECT_EQ(second.Params[0], "99");
}

// In Windows-1252 the accented e and the euro sign are the single bytes E9 and 80, which are not
// valid UTF-8 here. Reading the page as UTF-8 would lose them, while the message is expected in
// UTF-8.
TEST(PageReader, AMetaTagNamingWindows1252KeepsTheEightBitReading) {
    const std::string page = replaceAll(writtenPage([](PageRun& r) {
                                            r.fields.No_Text_Check = false;
                                            r.fields.A_text = "caf\xC3\xA9 \xE2\x82\xAC";
                                        }),
                                        "<head>", "<head>\r\n<meta charset=\"windows-1252\">");
    const PageReadResult result = readPage(page);
    ASSERT_TRUE(isOpened(result));
    EXPECT_EQ(std::get<OpenedPage>(result).project.Settings.Message, "caf\xC3\xA9 \xE2\x82\xAC");
}

TEST(PageReader, ReadsASavedSnippet) {
    PageRun run;
    showOfThree(run);
    // Has to be set before the page is made, since the preview's lines come from that run.
    run.context.playerScript = true;
    run.make();
    const std::string snippetFile = run.folder.file("show.txt");
    // Lines are asked for by number from 1 while the vector starts at 0. A number past the last
    // line gets an empty text instead of reaching outside the vector.
    WriteSnippet(snippetFile, [&](int i) {
        return i <= static_cast<int>(run.preview.lines.size())
                   ? run.preview.lines[static_cast<std::size_t>(i - 1)]
                   : std::string();
    });
    const PageReadResult result = readPageFile(snippetFile);
    ASSERT_TRUE(isOpened(result));
    const OpenedPage& page = std::get<OpenedPage>(result);
    // A snippet is only a part of a page and has no title tag, so the title stays empty and this
    // flag tells that apart from a page whose title is blank.
    EXPECT_FALSE(page.hasTitle);
    EXPECT_EQ(page.project.Settings.PageTitle, "");
    EXPECT_TRUE(page.playerScript);
    EXPECT_EQ(page.alignmentIndex, 2);

    // With the title the editor keeps, the page written again holds the same snippet.
    PageRun again;
    again.project = page.project;
    // The fields are filled from the project that was read, as the next run collects them into its
    // project again.
    again.fields = editorShowing(page.project);
    again.fields.html_title = "My show";
    again.alignment = page.alignmentIndex;
    again.context.playerScript = page.playerScript;
    again.make();
    EXPECT_EQ(again.preview.lines, run.preview.lines);
    // The whole page can match only because the title was put back by hand above.
    EXPECT_EQ(again.page(), run.page());
}

// The first applet has a code name that differs only in its last digit, so comparing just the
// start of the name would pick it. Of the two real pages that follow, the one with width 11 comes
// first and wins over the one with 22.
TEST(PageReader, TakesTheFirstQuendrixAppletAndPassesOverOthers) {
    const std::string page = writtenPage([](PageRun& r) { r.fields.A_width_box = "11"; });
    const std::string other = replaceAll(page, "width=11", "width=22");
    const PageReadResult result =
        readPage("<applet code=\"quendrix2\" width=5 height=5></applet>\n" + page + "\n" + other);
    ASSERT_TRUE(isOpened(result));
    EXPECT_EQ(std::get<OpenedPage>(result).project.Settings.Width, "11");
}

// A number longer than the field holds becomes the number in decimal rather than be cut.
TEST(PageReader, ANumberLongerThanItsFieldIsGivenInDecimal) {
    // The new width has nine characters but a value of only 12, well inside the allowed range. The
    // blank after the 1 keeps the search from matching a longer number.
    const std::string page =
        replaceAll(writtenPage([](PageRun&) {}), "width=1 ", "width=000000012 ");
    const PageReadResult result = readPage(page);
    ASSERT_TRUE(isOpened(result));
    EXPECT_EQ(std::get<OpenedPage>(result).project.Settings.Width, "12");
}

}  // namespace
}  // namespace quendrix
