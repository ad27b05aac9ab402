#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/number_parse.h"

namespace quendrix {
namespace {

struct ParseCase {
    const char* text;
    std::optional<std::int32_t> value;
};

class NumberParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumberParse, ReadsExactlyTheGrammar) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(tryStrToInt(c.text), c.value) << "text: '" << c.text << "'";
    if (c.value) {
        EXPECT_EQ(StrToInt(c.text), *c.value);
    } else {
        try {
            StrToInt(c.text);
            FAIL() << "no error for '" << c.text << "'";
        } catch (const EConvertError& error) {
            EXPECT_EQ(std::string(error.what()),
                      std::string("'") + c.text + "' is not a valid integer value");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grammar, NumberParse,
    ::testing::Values(
        ParseCase{"0", 0}, ParseCase{"12", 12}, ParseCase{"+12", 12}, ParseCase{"-12", -12},
        ParseCase{" 12", 12}, ParseCase{"   -7", -7}, ParseCase{"007", 7},
        ParseCase{"2147483647", 2147483647}, ParseCase{"-2147483648", INT32_MIN},
        ParseCase{"2147483648", std::nullopt}, ParseCase{"-2147483649", std::nullopt},
        ParseCase{"00000000000000000000012", 12}, ParseCase{"$3E8", 1000},
        ParseCase{"$3e8", 1000}, ParseCase{" $ff", 255}, ParseCase{"$FFFFFFFF", -1},
        ParseCase{"$7FFFFFFF", 2147483647}, ParseCase{"$80000000", INT32_MIN},
        ParseCase{"$100000000", std::nullopt}, ParseCase{"$0000000001", 1},
        ParseCase{"", std::nullopt}, ParseCase{" ", std::nullopt}, ParseCase{"  ", std::nullopt},
        ParseCase{"-", std::nullopt}, ParseCase{"+", std::nullopt}, ParseCase{"$", std::nullopt},
        ParseCase{"12 ", std::nullopt}, ParseCase{"1 2", std::nullopt},
        ParseCase{"abc", std::nullopt}, ParseCase{"\t12", std::nullopt},
        ParseCase{"+-1", std::nullopt}, ParseCase{"$-1", std::nullopt},
        ParseCase{"-$1", std::nullopt}, ParseCase{"0x10", std::nullopt},
        ParseCase{"$G", std::nullopt}, ParseCase{"1e3", std::nullopt},
        ParseCase{"12\n", std::nullopt}));

}  // namespace
}  // namespace quendrix
