#pragma once
// Where the listener is on an output's timeline. The output thread reports,
// after each write, how many frames it has written and how many of them the
// device still holds; any thread can then ask which frame is heard now,
// extrapolated from the last report with the clock.
//
// The extrapolation runs only while the device is seen to consume: a sound
// server that is still filling its buffer or waking its sink (which can take
// a second or more) holds the position instead of letting it run ahead.

#include <cstdint>
#include <memory>
#include <mutex>

#include "playback/PlaybackClock.h"

namespace tavio {

class PlayoutTimeline {
 public:
  PlayoutTimeline(int sampleRate, std::shared_ptr<const PlaybackClock> clock)
      : sampleRate_(sampleRate), clock_(std::move(clock)) {}

  // Output thread: after a write, frames written in total and frames still
  // queued in the device. restarted: writing resumed after the device ran
  // dry, so it may have to fill up before it plays again.
  void Report(std::int64_t written, std::int64_t queued, bool restarted = false);

  // Output thread, between writes: the device says it has played up to
  // heard. It only ends a hold: a device seen to consume keeps running on
  // with the clock, whatever a server's frozen timing says at its end.
  void ReportPlayed(std::int64_t heard);

  // Output thread: the frames not heard yet were dropped. Returns the frame
  // heard now, which becomes the end of what is written.
  std::int64_t RewindToHeard();

  std::int64_t Written() const;
  std::int64_t HeardNow() const;
  const PlaybackClock& clock() const { return *clock_; }

 private:
  const int sampleRate_;
  const std::shared_ptr<const PlaybackClock> clock_;
  mutable std::mutex mutex_;
  std::int64_t written_ = 0;              // guarded by mutex_
  std::int64_t heardAtReport_ = 0;        // guarded by mutex_
  double reportTime_ = 0;                 // guarded by mutex_
  bool consuming_ = false;                // guarded by mutex_; the device was seen to play
  std::int64_t checkHeard_ = 0;           // guarded by mutex_; heard frame at the last check
  double checkTime_ = 0;                  // guarded by mutex_
  mutable std::int64_t lastAnswer_ = 0;   // guarded by mutex_; keeps answers monotonic

  std::int64_t HeardLocked(double now) const;
};

}  // namespace tavio
