/*
 * Both clock factories share one steady-clock class that counts real seconds since its
 * construction and multiplies them by a fixed speed, so Now() and SleepUntil() read the same
 * scaled timeline.
 */
#include "playback/PlaybackClock.h"

#include <chrono>
#include <thread>

namespace tavio {

namespace {
class ScaledClock final : public PlaybackClock {
 public:
  explicit ScaledClock(double speed) : speed_(speed) {}
  double Now() const override { return std::chrono::duration<double>(Steady::now() - origin_).count() * speed_; }
  void SleepUntil(double time) const override {
    // Scaled time goes back to real time by dividing by speed: at speed 10, SleepUntil(5.0) wakes
    // about 0.5 real seconds after origin_.
    std::this_thread::sleep_until(origin_ + std::chrono::duration_cast<Steady::duration>(
                                                std::chrono::duration<double>(time / speed_)));
  }

 private:
  using Steady = std::chrono::steady_clock;
  const double speed_;
  // Set once at construction, so every Now() of one clock counts from the same instant.
  const Steady::time_point origin_ = Steady::now();
};
}  // namespace

std::shared_ptr<const PlaybackClock> MakeRealClock() { return std::make_shared<ScaledClock>(1.0); }
std::shared_ptr<const PlaybackClock> MakeFastClock(double speed) {
  // A zero or negative speed falls back to real time, which keeps the division in SleepUntil
  // positive.
  return std::make_shared<ScaledClock>(speed > 0 ? speed : 1.0);
}

}  // namespace tavio
