#pragma once
// A ratio computed in floating point, cut toward zero to an int: NaN counts
// as 0 and infinities clamp, so a stream of unknown or zero length cannot
// make an undefined conversion.

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavio {

inline int TruncatedInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(value), kMin, kMax));
}

}  // namespace tavio
