// SPDX-License-Identifier: MIT
#include "page/html_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quendrix {
namespace {

// Runs decodeCharacterReferences over a table of inputs and expected UTF-8, then feeds short
// literal pages to HtmlScanner. The scanner tests go through tagsOf, which pulls tags until next()
// returns false and hands them back in page order, so a test can index them. Where a page breaks
// off is asked of the scanner only after that loop.
struct Reference {
    const char* in;
    const char* out;
};

// Decimal 937 and hex 3A9 are one character, bytes CE A9. Zero, a surrogate, 1114112 (hex 110000,
// one past the last code point) and a number too long for an integer each give U+FFFD, so overflow
// must not wrap into a valid character. Names are case-sensitive and need their semicolon.
TEST(CharacterReferences, DecodeAsTheWriterMeantThemAndLeaveTheRest) {
    const Reference cases[] = {
        {"plain text", "plain text"},
        {"&amp; &quot; &lt; &gt; &apos; &nbsp;", "& \" < > ' \xC2\xA0"},
        {"&amp;lt; &amp;amp;", "&lt; &amp;"},  // one pass: what a reference gives stays
        {"&#937; &#x3A9; &#X3a9;", "\xCE\xA9 \xCE\xA9 \xCE\xA9"},
        {"&#128512;", "\xF0\x9F\x98\x80"},
        // The number's own character, not Windows-1252's: the writer wrote U+0080 so.
        {"&#128; &#159;", "\xC2\x80 \xC2\x9F"},
        {"&#65abc &#65", "Aabc A"},  // the ";" may be left out
        {"&#0; &#xD800; &#1114112; &#99999999999999999999;",
         "\xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"& &; &# &#; &#x; &copy; &AMP; &amp", "& &; &# &#; &#x; &copy; &AMP; &amp"},
        {"a&", "a&"},
    };
    for (const Reference& c : cases) EXPECT_EQ(decodeCharacterReferences(c.in), c.out) << c.in;
}

std::vector<HtmlTag> tagsOf(std::string_view page, int* cutLine = nullptr) {
    HtmlScanner scanner(page);
    std::vector<HtmlTag> tags;
    // One tag object serves every call, so anything next() failed to reset would show in the
    // following tag.
    for (HtmlTag tag; scanner.next(tag);) tags.push_back(tag);
    if (cutLine) *cutLine = scanner.cutLine();
    return tags;
}

TEST(HtmlScanner, ReadsNamesAttributesAndQuotingAsBrowsersDo) {
    const std::vector<HtmlTag> tags =
        tagsOf("<A HREF = \"x y\" Title='it''s' data-n=5 checked/><br/></A  >");
    ASSERT_EQ(tags.size(), 3u);
    EXPECT_EQ(tags[0].name, "a");
    // The second quote in 'it''s' closes the value, and the remaining 's' becomes an attribute
    // name with its quotes, which makes five.
    ASSERT_EQ(tags[0].attributes.size(), 5u);
    EXPECT_EQ(tags[0].attributes[0].name, "href");
    EXPECT_EQ(tags[0].attributes[0].value, "x y");
    EXPECT_EQ(tags[0].attributes[1].value, "it");
    EXPECT_EQ(tags[0].attributes[2].name, "'s'");
    EXPECT_EQ(tags[0].attribute("data-n")->value, "5");
    EXPECT_EQ(tags[0].attribute("checked")->value, "");
    // Null means absent; a bare attribute such as checked is found with an empty value.
    EXPECT_EQ(tags[0].attribute("none"), nullptr);
    EXPECT_EQ(tags[1].name, "br");
    EXPECT_TRUE(tags[2].end);
    EXPECT_EQ(tags[2].raw, "</A  >");
}

TEST(HtmlScanner, KeepsTheFirst64AttributesOfATag) {
    std::string page = "<a";
    for (int i = 0; i < 1000; ++i) page += " n" + std::to_string(i) + "=" + std::to_string(i);
    page += "><b>";
    const std::vector<HtmlTag> tags = tagsOf(page);
    ASSERT_EQ(tags.size(), 2u);
    // Attributes past n63 are dropped but still read over, so <b> comes out as the next tag.
    ASSERT_EQ(tags[0].attributes.size(), 64u);
    EXPECT_EQ(tags[0].attributes[63].name, "n63");
    EXPECT_EQ(tags[1].name, "b");
}

TEST(HtmlScanner, CountsLinesOfEveryEndingAndPassesOverComments) {
    const std::vector<HtmlTag> tags = tagsOf(
        "<a>\r\n<b>\n<c>\r<d><!-- <e>\n --><!-->\n<f><!- g ->\n<?x <h> ?>\n< i></j x=\">\">\n<k>");
    std::vector<std::string> names;
    std::vector<int> lines;
    for (const HtmlTag& tag : tags) {
        names.push_back(tag.name);
        lines.push_back(tag.line);
    }
    // "<?" runs to the first ">", that of "<h>".
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "f", "j", "k"}));
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 3, 4, 6, 8, 9}));
}

TEST(HtmlScanner, TakesTheTextOfTitlesAndScriptsWhole) {
    const std::vector<HtmlTag> tags =
        tagsOf("<title>a <b> &amp; </titlex> c</TITLE ><script>if (a<b) x('</p>');</script><p>");
    ASSERT_EQ(tags.size(), 5u);
    // Neither <b> nor </titlex> ends the title, and the reference stays undecoded.
    EXPECT_EQ(tags[0].content, "a <b> &amp; </titlex> c");
    EXPECT_TRUE(tags[1].end);
    EXPECT_EQ(tags[2].content, "if (a<b) x('</p>');");
    EXPECT_EQ(tags[4].name, "p");
}

TEST(HtmlScanner, NotesTextBetweenTagsButNotBlanksOrComments) {
    const std::vector<HtmlTag> tags = tagsOf("<p> \r\n\t<!-- x --> <a>text<b> < <c>");
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_FALSE(tags[1].textBefore);
    EXPECT_TRUE(tags[2].textBefore);
    EXPECT_TRUE(tags[3].textBefore);  // a "<" that begins no tag is text
}

TEST(HtmlScanner, APageCutInsideATagEndsTheScanAndSaysWhere) {
    for (const char* page :
         {"<a>\n<b c=\"d>", "<a>\n<b c='d", "<a>\n<b c=", "<a>\n<b c", "<a>\n<b"}) {
        int cut = 0;
        const std::vector<HtmlTag> tags = tagsOf(page, &cut);
        EXPECT_EQ(tags.size(), 1u) << page;
        EXPECT_EQ(cut, 2) << page;
    }
    // Starting at -1 shows that the 0 came from the scanner: an unclosed comment is no cut tag.
    int cut = -1;
    tagsOf("<a><!-- never closed <b>", &cut);
    EXPECT_EQ(cut, 0);
}

}  // namespace
}  // namespace quendrix
