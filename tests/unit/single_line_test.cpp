// SPDX-License-Identifier: MIT
// The cleaning of a one-line field's text.
#include "platform/single_line.h"

#include <gtest/gtest.h>

#include <string>

namespace quendrix {
namespace {

// Puts a table of inputs through cleanSingleLine and hasLineBreakOrNul and holds the two to each
// other. Each row gives a text and the text expected of it. Besides the plain result, the loop
// asks that cleaning a cleaned text changes nothing and that the check finds nothing left in it.
struct Case {
    const char* name;
    std::string input;
    std::string cleaned;
};

TEST(SingleLine, EachBreakIsOneBlankAndNulIsDropped) {
    using namespace std::string_literals;
    // The s suffix keeps a literal's full length: without it "a\0b" would end at its NUL and the
    // row would test only "a".
    const Case cases[] = {
        {"plain text", "My trip", "My trip"},
        {"empty", "", ""},
        {"LF", "a\nb", "a b"},
        {"CR", "a\rb", "a b"},
        {"CR LF is one break", "a\r\nb", "a b"},
        {"LF CR is two breaks", "a\n\rb", "a  b"},
        {"CR CR LF", "a\r\r\nb", "a  b"},
        {"line separator",
         "a\xE2\x80\xA8"
         "b",
         "a b"},
        {"paragraph separator",
         "a\xE2\x80\xA9"
         "b",
         "a b"},
        {"break at both ends", "\nab\r\n", " ab "},
        {"NUL dropped", "a\0b"s, "ab"},
        {"NUL only", "\0\0"s, ""},
        {"NUL inside CR LF", "a\r\0\nb"s, "a b"},
        {"NUL inside a separator", "a\xE2\0\x80\xA9"s, "a "},
        {"other characters kept", "\xC2\xA0\tx\xE2\x80\xAA\xE2\x80",
         "\xC2\xA0\tx\xE2\x80\xAA\xE2\x80"},
        {"invalid UTF-8 kept", "\xFF\xE2\x80\n", "\xFF\xE2\x80 "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cleanSingleLine(c.input), c.cleaned) << c.name;
        EXPECT_EQ(cleanSingleLine(c.cleaned), c.cleaned) << c.name << ": cleaned twice";
        // The check must say yes exactly where cleaning changes the text.
        EXPECT_EQ(hasLineBreakOrNul(c.input), c.input != c.cleaned) << c.name;
        EXPECT_FALSE(hasLineBreakOrNul(c.cleaned)) << c.name;
    }
}

}  // namespace
}  // namespace quendrix
