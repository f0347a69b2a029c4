/*
 * Wraps std::from_chars so that a word is either read whole or refused with nullopt, whatever the
 * locale. Leading spaces and a plus sign are refused too.
 */
#include "app/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {
namespace {

template <class T>
std::optional<T> parse_whole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // "7 " stops before the space, so ptr is not the end; a value too large for T sets error.
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<long long> parse_integer(std::string_view text) { return parse_whole<long long>(text); }

std::optional<int> parse_int(std::string_view text) { return parse_whole<int>(text); }

std::optional<std::uint64_t> parse_unsigned(std::string_view text) { return parse_whole<std::uint64_t>(text); }

std::optional<double> parse_number(std::string_view text) {
    const std::optional<double> value = parse_whole<double>(text);
    // from_chars also accepts "inf" and "nan", which are refused here.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace app
