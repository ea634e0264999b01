#pragma once
// A clock that moves only when told to, for rendering faster than real time
// with every step under control: the null output asks it for the time its
// next block needs (and waits for it), and the one who drives the clock sees
// that request and decides how far to let it run.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "playback/PlaybackClock.h"

namespace tavio {

class SteppedClock final : public PlaybackClock {
 public:
  double Now() const override;
  // Waits until the clock has been moved to time.
  void SleepUntil(double time) const override;

  // Moves the clock on to time (never back).
  void MoveTo(double time);
  // The time a sleeper waits for, if one has waited or comes to wait within
  // patience (real time).
  std::optional<double> WaitedFor(std::chrono::milliseconds patience) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  double now_ = 0;                          // guarded by mutex_
  mutable std::optional<double> waitedFor_;  // guarded by mutex_
};

}  // namespace tavio
