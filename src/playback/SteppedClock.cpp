/*
 * Lets a driver step time for a sleeper. SleepUntil publishes its target in waitedFor_ and blocks
 * on changed_ until MoveTo reaches it. WaitedFor, waiting up to patience, reports a target still
 * ahead of now_.
 */
#include "playback/SteppedClock.h"

#include <algorithm>

namespace tavio {

double SteppedClock::Now() const {
  std::lock_guard lock(mutex_);
  return now_;
}

void SteppedClock::SleepUntil(double time) const {
  std::unique_lock lock(mutex_);
  waitedFor_ = time;
  changed_.notify_all();
  changed_.wait(lock, [&] { return now_ >= time; });
  waitedFor_.reset();
}

void SteppedClock::MoveTo(double time) {
  {
    std::lock_guard lock(mutex_);
    now_ = std::max(now_, time);
  }
  changed_.notify_all();
}

std::optional<double> SteppedClock::WaitedFor(std::chrono::milliseconds patience) const {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, patience, [&] { return waitedFor_.has_value() && now_ < *waitedFor_; });
  if (waitedFor_ && now_ < *waitedFor_) return waitedFor_;
  return std::nullopt;
}

}  // namespace tavio
