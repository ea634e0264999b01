/*
 * Converts between whole seconds and "MM:SS" text, and cuts floating-point play times to
 * non-negative whole seconds.
 */
#include "base/DurationFormat.h"

#include <cinttypes>
#include <cstdio>

namespace tavio {

std::string FormatDuration(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[48];
  // Minutes are not capped at 59, so 6000 seconds gives "100:00".
  std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, seconds / 60, seconds % 60);
  return text;
}

std::int64_t ParseDuration(std::string_view text) {
  const std::size_t colon = text.find(':');
  // Requires one to six minute digits and exactly two characters after the colon: "3:45" passes
  // and gives 225.
  if (colon == std::string_view::npos || colon == 0 || colon > 6 || text.size() != colon + 3) return 0;
  std::int64_t minutes = 0;
  for (char c : text.substr(0, colon)) {
    if (c < '0' || c > '9') return 0;
    minutes = minutes * 10 + (c - '0');
  }
  const char tens = text[colon + 1];
  const char units = text[colon + 2];
  if (tens < '0' || tens > '5' || units < '0' || units > '9') return 0;
  return minutes * 60 + (tens - '0') * 10 + (units - '0');
}

std::int64_t WholeSeconds(double seconds) {
  constexpr double kLongest = 1e15;
  // Written as !(seconds > 0) so that NaN fails the test too and reads as 0.
  if (!(seconds > 0)) return 0;
  // The clamp keeps the cast to int64 within range.
  return static_cast<std::int64_t>(seconds < kLongest ? seconds : kLongest);
}

}  // namespace tavio
