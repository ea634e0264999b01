/*
 * Holds one recent user gesture that expires after kGestureLife and can be used once. Desktop
 * launches each need such a gesture and are limited to one per kDesktopInterval.
 */
#include "online/UserGestureGate.h"

namespace tavio {

bool UserGestureGate::HasGesture(Clock::time_point at) const {
  // A gesture recorded after at does not count for it.
  return gesture_ && at >= *gesture_ && at - *gesture_ <= kGestureLife;
}

bool UserGestureGate::TakeGesture(Clock::time_point at) {
  const bool had = HasGesture(at);
  gesture_.reset();
  return had;
}

bool UserGestureGate::TakeDesktopLaunch(Clock::time_point at) {
  if (!TakeGesture(at)) return false;
  // The gesture is already spent when the interval check refuses the launch.
  if (lastLaunch_ && at - *lastLaunch_ < kDesktopInterval) return false;
  lastLaunch_ = at;
  return true;
}

}  // namespace tavio
