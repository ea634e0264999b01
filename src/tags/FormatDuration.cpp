/*
 * Turns a second count into minutes:seconds text, clamping negatives to zero; minutes never wrap,
 * so 3725 gives "62:05".
 */
#include <string>

#include "tags/TagInfo.h"

namespace tavio {

std::string FormatDuration(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  auto twoDigits = [](std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
  return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}

std::int64_t WholeSeconds(double seconds) {
  constexpr double kLongest = 1e15;
  // NaN fails this test and yields 0.
  if (!(seconds > 0)) return 0;
  return static_cast<std::int64_t>(seconds < kLongest ? seconds : kLongest);
}

}  // namespace tavio
