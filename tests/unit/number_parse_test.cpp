// SPDX-License-Identifier: MIT
#include "platform/number_parse.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/errors.h"

namespace quendrix {
namespace {

using namespace std::string_literals;

// Checks the conversion of text to 32-bit integers against tables of texts and expected results.
// The suites feed their cases to one parameterised test, which runs both the call that returns an
// optional and the call that throws, so the two must agree on which texts are numbers. A case
// without a value expects nothing from the first and an EConvertError quoting the text from the
// second.
struct ParseCase {
    std::string text;
    std::optional<std::int32_t> value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. The quotes make leading and trailing blanks visible in a failure.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << "'" << c.text << "'";
}

class NumberParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberParse, ReadsExactlyTheGrammar) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(tryStrToInt(c.text), c.value);
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
    } else {
        try {
            StrToInt(c.text);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& error) {
            // what() is a C string: a text holding a NUL is compared as far as the NUL.
            const std::string expected = "'" + c.text + "' is not a valid integer value";
            // For "1" followed by a NUL, both sides end after the opening quote and the 1.
            EXPECT_STREQ(error.what(), expected.c_str());
            // Compares whole strings, so the words after a NUL, which the C-string check misses,
            // are covered here.
            EXPECT_EQ(conversionErrorText(c.text), expected);
        }
    }
}

// The negative side reaches one further than the positive: -2147483648 is read, 2147483648 is not.
// Leading zeros do not count towards the size, so a limit on the number of characters would be
// wrong. 4294967296 is 2 to the 32nd and would wrap round to 0 if overflow went unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Decimal, NumberParse,
    ::testing::Values(ParseCase{"0", 0}, ParseCase{"12", 12}, ParseCase{"+12", 12},
                      ParseCase{"-12", -12}, ParseCase{"-0", 0}, ParseCase{"+0", 0},
                      ParseCase{"007", 7}, ParseCase{"00000000000000000000012", 12},
                      ParseCase{"999999999", 999999999}, ParseCase{"0999999999", 999999999},
                      ParseCase{"1234567890", 1234567890}, ParseCase{"2147483647", INT32_MAX},
                      ParseCase{"+2147483647", INT32_MAX}, ParseCase{"-2147483648", INT32_MIN},
                      ParseCase{"-0000000002147483648", INT32_MIN},
                      ParseCase{"2147483648", std::nullopt}, ParseCase{"+2147483648", std::nullopt},
                      ParseCase{"-2147483649", std::nullopt}, ParseCase{"4294967296", std::nullopt},
                      ParseCase{"99999999999999999999999", std::nullopt}));

// Up to eight significant digits give the 32-bit pattern, so $80000000 is INT32_MIN and $FFFFFFFF
// is -1; a sign is refused on either side of the dollar.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, NumberParse,
    ::testing::Values(ParseCase{"$0", 0}, ParseCase{"$3E8", 1000}, ParseCase{"$3e8", 1000},
                      ParseCase{"$aBcDeF", 0xABCDEF}, ParseCase{"$7FFFFFFF", INT32_MAX},
                      ParseCase{"$80000000", INT32_MIN}, ParseCase{"$FFFFFFFF", -1},
                      ParseCase{"$fffffffe", -2}, ParseCase{"$0000000001", 1},
                      ParseCase{"$00000000FFFFFFFF", -1}, ParseCase{"$100000000", std::nullopt},
                      ParseCase{"$FFFFFFFFF", std::nullopt}, ParseCase{"$", std::nullopt},
                      ParseCase{"$G", std::nullopt}, ParseCase{"$1G", std::nullopt},
                      ParseCase{"$-1", std::nullopt}, ParseCase{"$+1", std::nullopt},
                      ParseCase{"-$1", std::nullopt}, ParseCase{"+$1", std::nullopt},
                      ParseCase{"$$1", std::nullopt}, ParseCase{"$ 1", std::nullopt},
                      ParseCase{"0$1", std::nullopt}, ParseCase{"0x10", std::nullopt},
                      ParseCase{"$0x10", std::nullopt}, ParseCase{"#10", std::nullopt}));

// Only spaces in front are skipped. The last literal is split because a hex escape takes in every
// hex digit that follows, here the 12.
INSTANTIATE_TEST_SUITE_P(
    Blanks, NumberParse,
    ::testing::Values(ParseCase{" 12", 12}, ParseCase{"   -7", -7}, ParseCase{" +7", 7},
                      ParseCase{" $ff", 255}, ParseCase{"", std::nullopt},
                      ParseCase{" ", std::nullopt}, ParseCase{"  ", std::nullopt},
                      ParseCase{" $", std::nullopt}, ParseCase{" -", std::nullopt},
                      ParseCase{"12 ", std::nullopt}, ParseCase{"$1 ", std::nullopt},
                      ParseCase{"1 2", std::nullopt}, ParseCase{"- 1", std::nullopt},
                      ParseCase{"\t12", std::nullopt}, ParseCase{"12\t", std::nullopt},
                      ParseCase{"\r12", std::nullopt}, ParseCase{"12\n", std::nullopt},
                      ParseCase{"\xC2\xA0"
                                "12",
                                std::nullopt}));

// The slash and the colon stand just before 0 and just after 9 in ASCII, so they catch a digit
// range that is one too wide.
INSTANTIATE_TEST_SUITE_P(
    OtherCharacters, NumberParse,
    ::testing::Values(ParseCase{"-", std::nullopt}, ParseCase{"+", std::nullopt},
                      ParseCase{"+-1", std::nullopt}, ParseCase{"--1", std::nullopt},
                      ParseCase{"++1", std::nullopt}, ParseCase{"abc", std::nullopt},
                      ParseCase{"12a", std::nullopt}, ParseCase{"1e3", std::nullopt},
                      ParseCase{"1.0", std::nullopt}, ParseCase{"1,000", std::nullopt},
                      ParseCase{"1_000", std::nullopt}, ParseCase{"9/", std::nullopt},
                      ParseCase{"1:", std::nullopt}, ParseCase{"/", std::nullopt},
                      ParseCase{"\xEF\xBC\x91", std::nullopt},  // fullwidth 1
                      ParseCase{"\xD9\xA3", std::nullopt},      // Arabic 3
                      ParseCase{"1\0"s, std::nullopt},
                      ParseCase{"\0"
                                "1"s,
                                std::nullopt},
                      ParseCase{"it's", std::nullopt}));

}  // namespace
}  // namespace quendrix
