#include "ui/FramePacer.h"

#include <cmath>

namespace tavio {

bool FramePacer::TakeFrame(Clock::time_point now, double refreshHz) {
  // Below 24 Hz or above 1000 Hz the figure is not a real display's.
  const double hz = std::isfinite(refreshHz) && refreshHz >= 24 && refreshHz <= 1000 ? refreshHz : kFallbackHz;
  const auto spacing = std::chrono::duration<double>(0.75 / hz);
  if (drawn_ && now - lastFrame_ < spacing) return false;
  lastFrame_ = now;
  drawn_ = true;
  return true;
}

}  // namespace tavio
