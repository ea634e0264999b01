#pragma once
// The clock that paces the null output. Tests run it faster than real time so
// a five-second file plays in a fraction of a second; everything that asks
// the output where playback stands sees the same sped-up time.

#include <memory>

namespace tavio {

class PlaybackClock {
 public:
  virtual ~PlaybackClock() = default;
  // Seconds since the clock was made. Any thread.
  virtual double Now() const = 0;
  // Returns once Now() >= time. Any thread.
  virtual void SleepUntil(double time) const = 0;
};

// Real time, or real time multiplied by speed (speed > 0).
std::shared_ptr<const PlaybackClock> MakeRealClock();
std::shared_ptr<const PlaybackClock> MakeFastClock(double speed);

}  // namespace tavio
