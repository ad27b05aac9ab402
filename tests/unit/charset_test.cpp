// SPDX-License-Identifier: MIT
#include "platform/charset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quendrix {
namespace {

using namespace std::string_literals;

// Checks the conversion between UTF-8 text and single Windows-1252 bytes in both directions, along
// with the helpers that validate and write UTF-8. A table of cases feeds two parameterised tests,
// one for the converting call and one for its appending form, so each row is checked through both.
// Characters that have a byte must come out as that byte, others as decimal character references,
// and malformed input as one replacement mark for each bad byte. Plain tests then cover long runs,
// reading bytes back, and the UTF-8 helpers on their own.
struct CharsetCase {
    const char* what;
    std::string utf8;
    std::string bytes;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CharsetCase. Without it a failure would dump the object's raw bytes instead of the case's name.
void PrintTo(const CharsetCase& c, std::ostream* out) {
    *out << c.what;
}

class Windows1252 : public ::testing::TestWithParam<CharsetCase> {};

TEST_P(Windows1252, WritesTheBytesOrACharacterReference) {
    EXPECT_EQ(toWindows1252(GetParam().utf8), GetParam().bytes);
}

// The "<" already in the string makes the test fail if the function clears or overwrites its
// output instead of adding to it.
TEST_P(Windows1252, AppendsAfterWhatIsThere) {
    std::string out = "<";
    appendWindows1252(out, GetParam().utf8);
    EXPECT_EQ(out, "<" + GetParam().bytes);
}

// Characters that have a byte of their own. The s suffix keeps the length of "a\0b" at 3; a plain
// literal would end at the NUL. "5" stands in a literal of its own because a hex escape takes
// every hex digit that follows, so "\xAC5" would be read as one escape.
INSTANTIATE_TEST_SUITE_P(
    Held, Windows1252,
    ::testing::Values(CharsetCase{"empty", "", ""},
                      CharsetCase{"ASCII unchanged, markup included", "a\"<&>' ~", "a\"<&>' ~"},
                      CharsetCase{"control bytes unchanged", "\t\r\x01\x7F"s, "\t\r\x01\x7F"s},
                      CharsetCase{"NUL unchanged", "a\0b"s, "a\0b"s},
                      CharsetCase{"e acute", "\xC3\xA9", "\xE9"},
                      CharsetCase{"no-break space", "\xC2\xA0", "\xA0"},
                      CharsetCase{"y diaeresis, the last Latin-1 byte", "\xC3\xBF", "\xFF"},
                      CharsetCase{"euro sign", "\xE2\x82\xAC", "\x80"},
                      CharsetCase{"single low quote", "\xE2\x80\x9A", "\x82"},
                      CharsetCase{"S caron", "\xC5\xA0", "\x8A"},
                      CharsetCase{"right single quote", "\xE2\x80\x99", "\x92"},
                      CharsetCase{"trade mark", "\xE2\x84\xA2", "\x99"},
                      CharsetCase{"Y diaeresis", "\xC5\xB8", "\x9F"},
                      CharsetCase{"mixed",
                                  "Caf\xC3\xA9 \xE2\x82\xAC"
                                  "5",
                                  "Caf\xE9 \x80"
                                  "5"}));

// Characters without a byte become decimal references: CE A9 decodes to 0x0E * 64 + 0x29 = 937,
// hence "&#937;". U+0080 is referenced too, since byte 0x80 already means the euro sign.
INSTANTIATE_TEST_SUITE_P(
    Referenced, Windows1252,
    ::testing::Values(CharsetCase{"omega", "\xCE\xA9", "&#937;"},
                      CharsetCase{"omega between letters", "a\xCE\xA9z", "a&#937;z"},
                      CharsetCase{"emoji", "\xF0\x9F\x98\x80", "&#128512;"},
                      CharsetCase{"last code point", "\xF4\x8F\xBF\xBF", "&#1114111;"},
                      CharsetCase{"C1 control without a byte", "\xC2\x80", "&#128;"},
                      CharsetCase{"C1 control 0x81", "\xC2\x81", "&#129;"},
                      CharsetCase{"replacement character typed", "\xEF\xBF\xBD", "&#65533;"},
                      CharsetCase{"CJK", "\xE4\xB8\xAD\xE6\x96\x87", "&#20013;&#25991;"}));

// Each rejected byte gives its own reference, not each sequence: the surrogate ED A0 80 gives
// three. A valid byte after a broken lead is kept, as the "A" after C3 shows.
INSTANTIATE_TEST_SUITE_P(
    InvalidUtf8, Windows1252,
    ::testing::Values(CharsetCase{"lone high byte", "\xFF", "&#65533;"},
                      CharsetCase{"lone continuation", "a\x80z", "a&#65533;z"},
                      CharsetCase{"cut two-byte sequence", "\xC3", "&#65533;"},
                      CharsetCase{"cut three-byte sequence", "\xE2\x82", "&#65533;&#65533;"},
                      CharsetCase{"lead followed by ASCII",
                                  "\xC3"
                                  "A",
                                  "&#65533;A"},
                      CharsetCase{"overlong slash", "\xC0\xAF", "&#65533;&#65533;"},
                      CharsetCase{"surrogate", "\xED\xA0\x80", "&#65533;&#65533;&#65533;"},
                      CharsetCase{"beyond U+10FFFF", "\xF4\x90\x80\x80",
                                  "&#65533;&#65533;&#65533;&#65533;"},
                      CharsetCase{"five-byte lead", "\xF8\x88\x80\x80\x80",
                                  "&#65533;&#65533;&#65533;&#65533;&#65533;"},
                      CharsetCase{"valid after invalid", "\xFF\xC3\xA9", "&#65533;\xE9"}));

// Long runs of ASCII are taken in pieces: a character that is not ASCII is found at any
// place in such a run, also a lone invalid byte between plain letters.
TEST(Windows1252Runs, FindsEveryCharacterInALongLine) {
    const std::string before(24, 'a'), after(24, 'z');
    // Offsets 0 to 17 put the character before, on and after the 8th and 16th byte. An offset
    // above 24 would add nothing, because substr stops at the end of the 24 letters.
    for (std::size_t at = 0; at <= 17; ++at) {
        const std::string head = before.substr(0, at);
        EXPECT_EQ(toWindows1252(head + "\xFF" + after), head + "&#65533;" + after) << at;
        EXPECT_EQ(toWindows1252(head + "\xC3\xA9" + after), head + "\xE9" + after) << at;
        // Nothing follows the character here, so it is also found when it ends the input.
        EXPECT_EQ(toWindows1252(head + "\xCE\xA9"), head + "&#937;") << at;
    }
}

}  // namespace
}  // namespace quendrix

namespace quendrix {
namespace {

// Reading a page back: every byte of the set gives the character that writing gives the
// byte for; the five bytes the set leaves unused come back as references.
TEST(Windows1252Reading, EveryByteReadsToTheCharacterThatWritesIt) {
    for (int b = 0; b < 256; ++b) {
        // Built with an explicit length, so that byte 0 gives a string of one character and not an
        // empty one.
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = fromWindows1252(byte);
        SCOPED_TRACE(b);
        EXPECT_EQ(validUtf8(utf8), utf8);
        // These five read back as the code point of the same number, which has no byte to be
        // written to: 0x81 returns as "&#129;".
        const bool unused = b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
        EXPECT_EQ(toWindows1252(utf8), unused ? "&#" + std::to_string(b) + ";" : byte);
    }
    // Fixed expectations are needed beside the round trip, which would still pass if both
    // directions shared the same wrong mapping.
    EXPECT_EQ(fromWindows1252("caf\xE9 \x80 \x9F"), "caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8");
}

// Marks bad input byte by byte as the conversion does, but the mark is U+FFFD in UTF-8 (EF BF BD)
// rather than a reference.
TEST(Utf8Checking, KeepsValidTextAndMarksEachBadByte) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"abc \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
         "abc \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\xC3", "a\xEF\xBF\xBD"},                                // cut at the end
        {"\xE2\x82x", "\xEF\xBF\xBD\xEF\xBF\xBDx"},                // cut before another character
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(validUtf8(c.in), c.out) << c.in;
}

// Covers one to four bytes up to the last code point, 0x10FFFF. A surrogate and the first value
// past the end each give a single U+FFFD, as one code point is passed in.
TEST(Utf8Writing, WritesEachLengthAndMarksWhatIsNoCharacter) {
    const struct {
        char32_t cp;
        std::string utf8;
    } cases[] = {{0x41, "A"},
                 {0xE9, "\xC3\xA9"},
                 {0x20AC, "\xE2\x82\xAC"},
                 {0x1F600, "\xF0\x9F\x98\x80"},
                 {0x10FFFF, "\xF4\x8F\xBF\xBF"},
                 {0xD800, "\xEF\xBF\xBD"},
                 {0x110000, "\xEF\xBF\xBD"}};
    for (const auto& c : cases) {
        std::string out = "<";
        appendUtf8(out, c.cp);
        // The cast prints the code point as a number; C++20 deletes the output of char32_t to a
        // narrow stream.
        EXPECT_EQ(out, "<" + c.utf8) << static_cast<std::uint32_t>(c.cp);
    }
}

}  // namespace
}  // namespace quendrix
