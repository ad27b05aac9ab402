#include "page/page_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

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

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A page of several slides, as a user would make it: effects with parameters, pictures,
// colours, a text with its font, an alignment.
void showOfThree(PageRun& run) {
    run.fields.A_width_box = "400";
    run.fields.A_height_box = "300";
    run.fields.A_numSlides_box = "3";
    run.fields.A_slideRate_box = "2000";
    run.fields.A_linkTo = "http://www.example.org/?a=1&b=2";
    run.fields.html_title = "My show";
    run.fields.No_Text_Check = false;
    run.fields.A_text = "Welcome \"home\"";
    run.fields.scroll_speedBox = "-5";
    run.fields.S_effectType = 5;  // Qubes
    run.fields.S_param = {"4", "10", "20", "", ""};
    run.project.Settings.FontSize = "18";
    run.project.Settings.FontColor = "LightPink";
    run.project.Settings.FontStyle = "2";
    TSlide& first = run.project.SlideTable[1];
    first.BkImage = "one.jpg";
    first.Frames = "5";
    first.FrameDelay = "40";
    first.Color = "3";
    TSlide& second = run.project.SlideTable[2];
    second = {"two.gif", "13", "12", "25", "16", {"7", "8", "9", "", ""}};  // Puddy
    TSlide& third = run.project.SlideTable[3];
    third = {"three.png", "6", "1", "", "1", {}};  // Underwater: no parameter
    run.project.Settings.Alignment = "center";
    run.alignment = 2;
}

struct RoundTrip {
    const char* name;
    std::function<void(PageRun&)> setup;
    bool playerScript = false;
};

void PrintTo(const RoundTrip& c, std::ostream* out) {
    *out << c.name;
}

class PageReaderRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(PageReaderRoundTrip, WritingWhatWasReadGivesTheSameBytes) {
    const std::string page = writtenPage(GetParam().setup, GetParam().playerScript);
    const PageReadResult result = readPage(page);
    ASSERT_TRUE(isOpened(result));
    const OpenedPage& opened = std::get<OpenedPage>(result);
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
                      const std::string typed = "a \"b\" & <c> 'd' &amp; &#937; &lt";
                      r.fields.html_title = "Tom & \"Jerry\" <3 > &amp;";
                      r.fields.A_linkTo = typed;
                      r.fields.No_Text_Check = false;
                      r.fields.A_text = typed + " </applet>";
                      r.project.SlideTable[1].BkImage = "<img>&\".gif";
                      r.project.Settings.FontSize = "\"24\" & <";
                  }},
        RoundTrip{
            "outside_the_8_bit_set",
            [](PageRun& r) {
                r.fields.html_title = "\xCE\xA9mega caf\xC3\xA9 \xE2\x82\xAC";
                r.fields.No_Text_Check = false;
                // Omega, a smiley, U+0080 and U+0081 (no Windows-1252 character of
                // their own), U+FFFD, a byte that is not UTF-8, and the euro sign.
                r.fields.A_text =
                    "\xCE\xA9 \xF0\x9F\x98\x80 \xC2\x80\xC2\x81 \xEF\xBF\xBD \xFF \xE2\x82\xAC";
                r.project.SlideTable[1].BkImage = "bild\xC3\xA4\xC4\x81.gif";
            }},
        RoundTrip{"254_slides_every_effect",
                  [](PageRun& r) {
                      r.fields.A_numSlides_box = "254";
                      r.fields.S_effectType = 13;
                      r.fields.S_param = {"1000", "0", "999", "", ""};
                      for (int n = 2; n <= 254; ++n) {
                          TSlide& s = r.project.SlideTable[n];
                          s.Effect = std::to_string(n % 19);
                          s.Frames = std::to_string(n * 100);
                          s.FrameDelay = n % 3 == 0 ? "" : std::to_string(n);
                          s.Color = std::to_string(1 + n % 16);
                          s.BkImage = "slide" + std::to_string(n) + ".jpg";
                          s.Params = {std::to_string(n), std::to_string(1000 - n),
                                      std::to_string(n % 7), "", ""};
                      }
                  }},
        RoundTrip{"numbers_as_the_fields_keep_them",
                  [](PageRun& r) {
                      r.fields.A_width_box = " 12";
                      r.fields.A_height_box = "$3E8";
                      r.fields.A_numSlides_box = " 2";
                      r.fields.A_slideRate_box = "+5";
                      r.fields.No_Text_Check = false;
                      r.fields.scroll_speedBox = "-";
                      r.fields.S_param = {"007", " ", "", "", ""};
                      r.project.SlideTable[1].Frames = " 5";
                      r.project.SlideTable[1].FrameDelay = " ";
                      r.project.SlideTable[2].Frames = "$10";
                      r.project.SlideTable[2].FrameDelay = "0";
                  }},
        RoundTrip{"blank_sizes",
                  [](PageRun& r) {
                      r.fields.A_width_box = "";
                      r.fields.A_height_box = " ";
                      r.fields.A_slideRate_box = "";
                  }},
        RoundTrip{"as_reset_all_leaves_it",
                  [](PageRun& r) {
                      r.fields.html_title = "Quendrix";
                      r.fields.S_param = {"1", "1", "1", "1", "1"};
                      r.project.SlideTable[1].FrameDelay = "0";
                      r.fields.No_Text_Check = false;
                      r.fields.scroll_speedBox = "-999";
                  }},
        RoundTrip{"empty_title", [](PageRun& r) { r.fields.html_title = ""; }}));

TEST(PageReader, EveryFontColorStyleAndSizeRoundTrips) {
    for (const FontColor& color : FontColors()) {
        for (const char* style : {"0", "1", "2"}) {
            for (const char* size : {"", "72", "abc"}) {
                SCOPED_TRACE(std::string(color.name) + " " + style + " " + size);
                const std::string page = writtenPage([&](PageRun& r) {
                    r.project.Settings.FontColor = std::string(color.name);
                    r.project.Settings.FontStyle = style;
                    r.project.Settings.FontSize = size;
                });
                const PageReadResult result = readPage(page);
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
    EXPECT_EQ(s.Link, "http://www.example.org/?a=1&b=2");
    EXPECT_EQ(s.PageTitle, "My show");
    EXPECT_EQ(s.Message, "Welcome \"home\"");
    EXPECT_EQ(s.ScrollSpeed, "-5");
    EXPECT_EQ(s.FontSize, "18");
    EXPECT_EQ(s.FontColor, "LightPink");
    EXPECT_EQ(s.FontStyle, "2");
    EXPECT_EQ(s.Alignment, "center");
    EXPECT_EQ(page.alignmentIndex, 2);
    EXPECT_TRUE(page.playerScript);
    EXPECT_EQ(page.project.CurrentSlide, 1);

    const TSlide& first = page.project.SlideTable[1];
    EXPECT_EQ(first.BkImage, "one.jpg");
    EXPECT_EQ(first.Effect, "5");
    EXPECT_EQ(first.Frames, "5");  // the page holds 7
    EXPECT_EQ(first.FrameDelay, "40");
    EXPECT_EQ(first.Color, "3");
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
    std::function<std::string(const std::string&)> change;
};

void PrintTo(const Dress& c, std::ostream* out) {
    *out << c.name;
}

class PageReaderTolerates : public ::testing::TestWithParam<Dress> {};

TEST_P(PageReaderTolerates, ReadsThePageAsWritten) {
    const std::string page = writtenPage(showOfThree, true);
    const std::string dressed = GetParam().change(page);
    ASSERT_NE(dressed, page);
    const PageReadResult result = readPage(dressed);
    ASSERT_TRUE(isOpened(result)) << dressed;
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
                  std::string t = replaceAll(p, "<param name=", "<param \t\r\n  name = ");
                  t = replaceAll(t, "value=\"", "\n value\t=  \"");
                  t = replaceAll(t, "\">", "\"   \n >");
                  return replaceAll(
                      t, "<applet code=quendrix1 width=400 height=300>",
                      "<applet\n code = \"quendrix1.class\"\n width = 400  height= \"300\" >");
              }},
        Dress{"single_quotes",
              [](const std::string& p) {
                  // The four quotation marks of every parameter line.
                  std::string t = p;
                  for (std::size_t at = t.find("<param name=\""); at != std::string::npos;
                       at = t.find("<param name=\"", at + 1))
                      for (std::size_t q = t.find('"', at), k = 0; k < 4;
                           q = t.find('"', q + 1), ++k)
                          t[q] = '\'';
                  return t;
              }},
        Dress{"more_lines_around",
              [](const std::string& p) {
                  std::string t =
                      "<!DOCTYPE html>\r\n<!-- <applet code=quendrix1 width=9 "
                      "height=9></applet> -->\r\n" +
                      p;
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
    EXPECT_EQ(page.alignmentIndex, 1);
    EXPECT_EQ(s.Alignment, "right");
    EXPECT_TRUE(page.playerScript);
    EXPECT_EQ(s.Width, "320");
    EXPECT_EQ(s.Height, "240");
    EXPECT_EQ(s.SlideCount, "2");
    EXPECT_EQ(s.Link, "https://example.org/?x=1&y=2");
    // The page says UTF-8; the line break in the value is a blank, as in the field.
    EXPECT_EQ(s.Message, "Sch\xC3\xB6n,   nicht?\xC2\xA0'ja'");
    // The choices are given as the editor stores them.
    EXPECT_EQ(s.FontColor, "lightGray");
    EXPECT_EQ(s.FontStyle, "1");
    const TSlide& first = page.project.SlideTable[1];
    EXPECT_EQ(first.Effect, "7");
    EXPECT_EQ(first.Frames, "1");
    EXPECT_EQ(first.Color, "10");
    const TSlide& second = page.project.SlideTable[2];
    EXPECT_EQ(second.Effect, "1");
    EXPECT_EQ(second.Frames, "2");
    EXPECT_EQ(second.Params[0], "99");
}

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
    run.context.playerScript = true;
    run.make();
    const std::string snippetFile = run.folder.file("show.txt");
    WriteSnippet(snippetFile, [&](int i) {
        return i <= static_cast<int>(run.preview.lines.size())
                   ? run.preview.lines[static_cast<std::size_t>(i - 1)]
                   : std::string();
    });
    const PageReadResult result = readPageFile(snippetFile);
    ASSERT_TRUE(isOpened(result));
    const OpenedPage& page = std::get<OpenedPage>(result);
    EXPECT_FALSE(page.hasTitle);
    EXPECT_EQ(page.project.Settings.PageTitle, "");
    EXPECT_TRUE(page.playerScript);
    EXPECT_EQ(page.alignmentIndex, 2);

    // With the title the editor keeps, the page written again holds the same snippet.
    PageRun again;
    again.project = page.project;
    again.fields = editorShowing(page.project);
    again.fields.html_title = "My show";
    again.alignment = page.alignmentIndex;
    again.context.playerScript = page.playerScript;
    again.make();
    EXPECT_EQ(again.preview.lines, run.preview.lines);
    EXPECT_EQ(again.page(), run.page());
}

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
    const std::string page =
        replaceAll(writtenPage([](PageRun&) {}), "width=1 ", "width=000000012 ");
    const PageReadResult result = readPage(page);
    ASSERT_TRUE(isOpened(result));
    EXPECT_EQ(std::get<OpenedPage>(result).project.Settings.Width, "12");
}

// The refusals: a page with one fault each, made from a page Quendrix wrote.
struct Refusal {
    const char* name;
    std::function<std::string(const std::string&)> change;
    // The line expected at fault: the first line that holds this text, or none at all.
    const char* lineHolding;
    const char* what;
};

void PrintTo(const Refusal& c, std::ostream* out) {
    *out << c.name;
}

// Two slides: Waterbed (two parameters) and Qubes (three).
std::string twoSlidePage() {
    return writtenPage([](PageRun& r) {
        r.fields.A_numSlides_box = "2";
        r.fields.S_param = {"3", "4", "", "", ""};
        r.project.SlideTable[2] = {"two.gif", "5", "1", "10", "2", {"5", "6", "7", "", ""}};
    });
}

std::function<std::string(const std::string&)> replacing(const std::string& from,
                                                         const std::string& to) {
    return [from, to](const std::string& page) { return replaceAll(page, from, to); };
}

std::function<std::string(const std::string&)> withLine(const std::string& name,
                                                        const std::string& value) {
    const int blanks = name.size() < 3 ? 12 : 1;
    return [=](const std::string& page) {
        const std::string start = "<param name=\"" + name + "\"";
        const std::size_t at = page.find(start);
        const std::size_t end = page.find("\r\n", at);
        if (at == std::string::npos) return page;
        std::string line =
            start + std::string(static_cast<std::size_t>(blanks), ' ') + "value=\"" + value + "\">";
        return page.substr(0, at) + line + page.substr(end);
    };
}

std::function<std::string(const std::string&)> withoutLineOf(const std::string& name) {
    return [name](const std::string& page) {
        const std::size_t at = page.find("<param name=\"" + name + "\"");
        return page.substr(0, at) + page.substr(page.find("\r\n", at) + 2);
    };
}

class PageReaderRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(PageReaderRefuses, NamesTheFirstLineAtFaultAndGivesNothing) {
    const std::string page = GetParam().change(twoSlidePage());
    ASSERT_NE(page, twoSlidePage());
    const PageReadResult result = readPage(page);
    ASSERT_TRUE(std::holds_alternative<PageReadError>(result)) << page;
    const PageReadError& error = std::get<PageReadError>(result);
    int expectedLine = 0;
    if (GetParam().lineHolding[0] != '\0') {
        const std::size_t at = page.find(GetParam().lineHolding);
        ASSERT_NE(at, std::string::npos);
        expectedLine = 1 + static_cast<int>(std::count(page.begin(), page.begin() + at, '\n'));
    }
    EXPECT_EQ(error.line, expectedLine);
    EXPECT_EQ(error.what, GetParam().what);
}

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
                    return withLine("11", "20")(replaceAll(p, "width=1 ", "width=x "));
                },
                "<applet", "the applet width \"x\" is not a number between 1 and 32767"}));

TEST(PageReader, RefusesWhatHoldsNoPage) {
    for (const std::string& bytes :
         {std::string(), std::string("\0\xFF\xFE<", 4), std::string("<html><body>Hi</body></html>"),
          std::string("<applet code=quendrix1 width=1 height=1")}) {
        const PageReadResult result = readPage(bytes);
        ASSERT_TRUE(std::holds_alternative<PageReadError>(result)) << bytes;
        EXPECT_FALSE(std::get<PageReadError>(result).what.empty());
    }
}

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
    EXPECT_EQ(writeAgain(std::get<OpenedPage>(result)), run.page());
    EXPECT_EQ(std::get<OpenedPage>(result).project.Settings.PageTitle, "My show");
}

TEST(PageReaderFile, RefusesWhatCannotBeReadWithoutALine) {
    TempFolder folder;
    const auto errorOf = [](const std::string& path) {
        const PageReadResult result = readPageFile(path);
        return std::holds_alternative<PageReadError>(result) ? std::get<PageReadError>(result)
                                                             : PageReadError{-1, "read"};
    };
    const PageReadError missing = errorOf(folder.file("none.htm"));
    EXPECT_EQ(missing.line, 0);
    EXPECT_EQ(missing.what, "Invalid filename");
    const PageReadError folderError = errorOf(folder.sub("a folder.htm"));
    EXPECT_EQ(folderError.line, 0);
    EXPECT_EQ(folderError.what, "it is not a file");

    // A page of more than the limit: the bytes past it are never read.
    const std::string large = folder.file("large.htm");
    writeFile(large, twoSlidePage());
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(PageFileSizeLimit) + 1), 0);
    EXPECT_EQ(errorOf(large).what, "it is larger than 64 MB, too large for a page");
    ASSERT_EQ(::truncate(large.c_str(), static_cast<off_t>(PageFileSizeLimit)), 0);
    EXPECT_TRUE(isOpened(readPageFile(large)));

    if (!runningAsRoot()) {
        const std::string locked = folder.file("locked.htm");
        writeFile(locked, twoSlidePage());
        ::chmod(locked.c_str(), 0);
        EXPECT_EQ(errorOf(locked).what, "File access denied");
    }
}

TEST(PageReaderFile, LeavesNoFileOpen) {
    TempFolder folder;
    const std::size_t before = openFileDescriptors();
    readPageFile(folder.file("none.htm"));
    readPageFile(folder.str());
    EXPECT_EQ(openFileDescriptors(), before);
}

}  // namespace
}  // namespace quendrix
