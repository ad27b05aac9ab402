// SPDX-License-Identifier: MIT
// The escaping of a value as the page writer uses it, against a plain reading of the rule:
// every text of the kinds a value can hold, at every length up to a few words and with the
// odd character at every place, for the words that the escaping reads at a time.
#include "page/markup.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quendrix {
namespace {

// The rule, one character at a time.
std::string escapedByTheRule(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool asciiByTheRule(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

struct OddCharacter {
    const char* what;
    char c;
};

void PrintTo(const OddCharacter& c, std::ostream* out) {
    *out << c.what;
}

class ValueEscaping : public ::testing::TestWithParam<OddCharacter> {};

TEST_P(ValueEscaping, MatchesTheRuleAtEveryLengthAndPlace) {
    for (std::size_t length = 1; length <= 26; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            std::string text(length, 'a');
            for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + i % 26);
            text[at] = GetParam().c;
            std::vector<char> out(escapedSizeLimit(text.size()) + 1, '\x01');
            bool ascii = !asciiByTheRule(text);
            char* end = writeAttributeValue(out.data(), text, ascii);
            EXPECT_EQ(std::string(out.data(), static_cast<std::size_t>(end - out.data())),
                      escapedByTheRule(text))
                << "length " << length << ", at " << at;
            EXPECT_EQ(ascii, asciiByTheRule(text)) << "length " << length << ", at " << at;
            // Nothing written past what it says it wrote.
            for (const char* p = end; p < out.data() + out.size(); ++p) EXPECT_EQ(*p, '\x01');
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Characters, ValueEscaping,
    ::testing::Values(OddCharacter{"ampersand", '&'}, OddCharacter{"quotation mark", '"'},
                      OddCharacter{"less than", '<'}, OddCharacter{"greater than", '>'},
                      OddCharacter{"byte 0x80", '\x80'}, OddCharacter{"byte 0xFF", '\xFF'},
                      OddCharacter{"UTF-8 lead byte", '\xC3'},
                      // Neighbours of the four in the bits the escaping reads them by.
                      OddCharacter{"dollar sign, a bit from the quotation mark", '$'},
                      OddCharacter{"apostrophe", '\''}, OddCharacter{"equals sign", '='},
                      OddCharacter{"question mark", '?'}, OddCharacter{"NUL", '\0'},
                      OddCharacter{"byte 0xA6", '\xA6'}, OddCharacter{"byte 0xBC", '\xBC'}));

TEST(ValueEscaping, AnEmptyValueWritesNothingAndIsAscii) {
    std::vector<char> out(32, '\x01');
    bool ascii = false;
    EXPECT_EQ(writeAttributeValue(out.data(), std::string_view(), ascii), out.data());
    EXPECT_TRUE(ascii);
    EXPECT_EQ(out, std::vector<char>(32, '\x01'));
}

}  // namespace
}  // namespace quendrix
