#pragma once
// Spaces the frames an animation puts on screen to what the display can show.
// An animation may step faster than the screen refreshes (the spectrum's
// default tick is 10 ms, the usual screen shows a frame every 16.7 ms); a
// frame drawn between two refreshes is never seen, yet costs a full trip
// through the window system. The animation keeps stepping on every tick and
// draws only the ticks the pacer lets through.

#include <chrono>

namespace tavio {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // The refresh rate assumed when the screen reports none or an implausible one.
  static constexpr double kFallbackHz = 60;

  // Whether a frame drawn at now would be seen, given the screen's refresh rate
  // in Hz; when it would, now counts as the last frame drawn. The first call
  // always draws. A tick counts once three quarters of a refresh interval have
  // passed, so timer jitter never halves the rate of an animation that ticks
  // about as fast as the screen.
  bool TakeFrame(Clock::time_point now, double refreshHz);

 private:
  Clock::time_point lastFrame_{};
  bool drawn_ = false;
};

}  // namespace tavio
