// Numbers read from text the player or a script wrote (flags, script lines): the whole word must
// be the number, so "12abc" or "1e400" is refused rather than half read. Leans on <charconv>.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

std::optional<long long> parse_integer(std::string_view text);
// A 32-bit int.
std::optional<int> parse_int(std::string_view text);
std::optional<std::uint64_t> parse_unsigned(std::string_view text);
// A finite number (integers and decimals, with an exponent if wanted).
std::optional<double> parse_number(std::string_view text);

}  // namespace app
