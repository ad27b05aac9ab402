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

// As tryStrToInt, raising EConvertError "'TEXT' is not a valid integer value" on failure.
std::int32_t StrToInt(std::string_view text);

std::string conversionErrorText(std::string_view text);

}  // namespace quendrix
