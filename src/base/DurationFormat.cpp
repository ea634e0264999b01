#include "base/DurationFormat.h"

#include <cinttypes>
#include <cstdio>

namespace tavio {

std::string FormatDuration(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, seconds / 60, seconds % 60);
  return text;
}

std::int64_t WholeSeconds(double seconds) {
  constexpr double kLongest = 1e15;
  if (!(seconds > 0)) return 0;
  return static_cast<std::int64_t>(seconds < kLongest ? seconds : kLongest);
}

}  // namespace tavio
