#include "ui/TickCatchUp.h"

#include <algorithm>
#include <cmath>

namespace tavio {

int TickCatchUp::WakeIntervalMs(int tickMs, double refreshHz) {
  if (tickMs <= 0) return 0;
  // Below 24 Hz or above 1000 Hz the figure is not a real display's.
  const double hz = std::isfinite(refreshHz) && refreshHz >= 24 && refreshHz <= 1000 ? refreshHz : kFallbackHz;
  return std::max(tickMs, static_cast<int>(std::lround(1000 / hz)));
}

std::vector<TickCatchUp::Clock::duration> TickCatchUp::Due(Clock::time_point now) {
  if (!started_ || tick_ <= Clock::duration::zero()) {
    started_ = true;
    next_ = now + tick_;
    return {Clock::duration::zero()};
  }
  if (now < next_) return {};
  const auto late = (now - next_) / tick_;  // ticks due besides next_
  if (late >= kMaxCatchUp) next_ += (late - kMaxCatchUp + 1) * tick_;
  std::vector<Clock::duration> ages;
  for (; next_ <= now; next_ += tick_) ages.push_back(now - next_);
  return ages;
}

}  // namespace tavio
