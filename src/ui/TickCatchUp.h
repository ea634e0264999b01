#pragma once
// An animation that steps on a fixed tick (the spectrum's 10 ms) but wakes
// only once per frame the screen shows: a step drawn between two refreshes
// is never seen, yet a wake per step costs the UI thread a trip through its
// event loop. At each wake the ticks that fell due since the last one are
// run, oldest first, each knowing how long ago it fell due, and one frame is
// drawn.

#include <chrono>
#include <vector>

namespace tavio {

class TickCatchUp {
 public:
  using Clock = std::chrono::steady_clock;

  // The refresh rate assumed when the screen reports none or an implausible one.
  static constexpr double kFallbackHz = 60;
  // At most this many ticks run at one wake; older ones are dropped, so after
  // a stall the animation goes on from now instead of replaying it.
  static constexpr int kMaxCatchUp = 8;

  explicit TickCatchUp(Clock::duration tick) : tick_(tick) {}

  // The wake interval: one screen refresh (rounded to whole milliseconds),
  // never shorter than the tick; 0 (no timer) for a tick of 0 or less.
  static int WakeIntervalMs(int tickMs, double refreshHz);

  // The next wake runs one tick, due at that moment.
  void Restart() { started_ = false; }
  // How long ago each tick due at now fell due, oldest first; empty when the
  // wake came before the next tick.
  std::vector<Clock::duration> Due(Clock::time_point now);

 private:
  Clock::duration tick_;
  Clock::time_point next_{};  // when the next tick falls due
  bool started_ = false;
};

}  // namespace tavio
