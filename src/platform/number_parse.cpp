// SPDX-License-Identifier: MIT
#include "platform/number_parse.h"

#include "platform/errors.h"

namespace quendrix {

namespace {

// Reads text as a signed 32-bit integer in up to three attempts, the cheapest first: shortDigits,
// a loop over at most nine plain digits, then the full form with spaces, a sign or "$". Text that
// one attempt does not match goes on to the next from its first character. strToIntOrRaise, which
// StrToInt reaches once shortDigits has given nothing, turns a missing value into EConvertError.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::int32_t> tryStrToInt(std::string_view text) {
    if (const auto value = number_parse_detail::shortDigits(text)) return value;
    // Then a few digits and nothing else: nine of them cannot overflow.
    if (!text.empty() && text.size() <= 9) {
        std::int32_t value = 0;
        std::size_t digits = 0;
        for (; digits < text.size(); ++digits) {
            // A character below '0' wraps to a large unsigned value, so one comparison refuses
            // both sides: '-' gives -3, which becomes 253.
            const auto digit = static_cast<unsigned char>(text[digits] - '0');
            if (digit > 9) break;
            value = value * 10 + digit;
        }
        if (digits == text.size()) return value;
    }
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i == text.size()) return std::nullopt;

    if (text[i] == '$') {
        ++i;
        if (i == text.size()) return std::nullopt;
        std::uint64_t value = 0;
        for (; i < text.size(); ++i) {
            const int digit = hexDigit(text[i]);
            if (digit < 0) return std::nullopt;
            value = value * 16 + static_cast<std::uint64_t>(digit);
            // Checked after each digit, so the 64-bit value cannot overflow however long the text
            // is; leading zeros cost nothing.
            if (value > 0xFFFFFFFFull) return std::nullopt;
        }
        // The upper half of the range turns negative: "$FFFFFFFF" gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return std::nullopt;
    // The magnitude is gathered without its sign, so the negative side is allowed one more:
    // "-2147483648" is read, "2147483648" is not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::string conversionErrorText(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

std::int32_t number_parse_detail::strToIntOrRaise(std::string_view text) {
    if (const auto value = tryStrToInt(text)) return *value;
    throw EConvertError(conversionErrorText(text));
}

}  // namespace quendrix
