/*
 * Parses and formats decimals with from_chars and to_chars, which ignore the locale. ParseDecimal
 * trims blanks and one leading '+', then requires the fixed-format parse to consume every
 * remaining character.
 */
#include "base/DecimalText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tavio {

std::optional<double> ParseDecimal(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::nullopt;
  // find_last_not_of cannot return npos here, because a non-blank character was already found.
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a '-' but no '+'.
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // Without this check, "+-5" would reach from_chars as "-5" and be accepted.
    if (text.starts_with('-')) return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // A trailing leftover such as the 'x' in "1.5x" leaves end short of the text, so the text is
  // rejected.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FixedDecimal(double value, int decimals) {
  std::array<char, 64> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
  // A value too long for the buffer fails: 1e100 in fixed form needs over 100 characters, so it
  // becomes an empty string.
  return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::string ShortDecimal(double value, int maxDecimals) {
  std::string text = FixedDecimal(value, maxDecimals);
  if (text.find('.') != std::string::npos) {
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
  }
  // With 2 decimals, -0.001 formats as "-0.00", trims to "-0" and ends as "0".
  if (text == "-0") text.erase(0, 1);
  return text;
}

}  // namespace tavio
