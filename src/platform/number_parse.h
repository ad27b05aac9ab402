// SPDX-License-Identifier: MIT
// Text-valued numbers: every number of the project is held as text and read by this parse
// only where arithmetic or a comparison needs it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quendrix {

// Leading spaces are skipped; then an optional sign and decimal digits that fit a signed
// 32-bit integer, or "$" and up to 32 bits of hexadecimal digits read as signed 32-bit.
// Nothing may follow. Anything else gives no value.
std::optional<std::int32_t> tryStrToInt(std::string_view text);

namespace number_parse_detail {

// One or two plain digits, nearly every number of a page: read without a loop.
inline std::optional<std::int32_t> shortDigits(std::string_view text) {
    const auto digitAt = [&text](std::size_t i) {
        return static_cast<unsigned char>(text[i] - '0');
    };
    if (text.size() == 1 && digitAt(0) <= 9) return digitAt(0);
    if (text.size() == 2 && digitAt(0) <= 9 && digitAt(1) <= 9) return digitAt(0) * 10 + digitAt(1);
    return std::nullopt;
}

std::int32_t strToIntOrRaise(std::string_view text);

}  // namespace number_parse_detail

// As tryStrToInt, raising EConvertError "'TEXT' is not a valid integer value" on failure.
// The short numbers are read here, without a call.
inline std::int32_t StrToInt(std::string_view text) {
    if (const auto value = number_parse_detail::shortDigits(text)) return *value;
    return number_parse_detail::strToIntOrRaise(text);
}

std::string conversionErrorText(std::string_view text);

}  // namespace quendrix
