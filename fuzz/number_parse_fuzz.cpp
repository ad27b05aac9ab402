// SPDX-License-Identifier: MIT
// The number parse against a reference that validates the grammar character by character
// and leaves the arithmetic to std::from_chars.
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/number_parse.h"

namespace {

// One or more characters, each of the class (the C locale's: ASCII only).
template <typename Class>
bool allOf(std::string_view text, Class isClass) {
    // An empty run fails, so "$", "+" or "-" with nothing after it is refused.
    if (text.empty()) return false;
    for (const char c : text)
        if (isClass(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

template <typename T>
std::optional<T> fromChars(std::string_view text, int base) {
    // The whole text must be used up: "12x" stops at the x, so `end` falls short and the result is
    // empty. A value too large for T comes back as an error and also gives nothing.
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::int32_t> reference(std::string_view text) {
    const auto start = text.find_first_not_of(' ');
    // Empty or all-blank text ends here, which makes the calls of `rest.front()` below valid. Only
    // leading blanks are skipped; a trailing one fails as a non-digit.
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view rest = text.substr(start);

    if (rest.front() == '$') {
        const std::string_view digits = rest.substr(1);
        if (!allOf(digits, [](unsigned char c) { return std::isxdigit(c); })) return std::nullopt;
        // Read as unsigned so that eight digits with the top bit set still fit: "$FFFFFFFF" gives
        // 4294967295, which the cast turns into -1. "$100000000" overflows and is refused.
        const auto value = fromChars<std::uint32_t>(digits, 16);
        if (!value) return std::nullopt;
        return static_cast<std::int32_t>(*value);
    }

    const bool negative = rest.front() == '-';
    const std::string_view digits =
        rest.front() == '+' || rest.front() == '-' ? rest.substr(1) : rest;
    // Checked after one sign is taken off, so "+-5" leaves "-5" and fails here; from_chars alone
    // would accept that remainder.
    if (!allOf(digits, [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    // from_chars takes a minus sign but no plus sign.
    const std::string signedDigits = (negative ? "-" : "") + std::string(digits);
    // The sign is parsed together with the digits because -2147483648 fits while 2147483648 does
    // not.
    return fromChars<std::int32_t>(signedDigits, 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = reference(text);
    // Compares the optionals, so both must refuse the text or both must give the same number.
    if (quendrix::tryStrToInt(text) != expected) std::abort();

    try {
        const std::int32_t value = quendrix::StrToInt(text);
        if (!expected || value != *expected) std::abort();
    } catch (const quendrix::EConvertError& error) {
        if (expected) std::abort();
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        // Compared at full length, while the strcmp below stops at the first NUL the input may
        // hold.
        if (quendrix::conversionErrorText(text) != message) std::abort();
        if (std::strcmp(error.what(), message.c_str()) != 0) std::abort();
    }
    return 0;
}
