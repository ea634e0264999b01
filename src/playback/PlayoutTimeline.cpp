/*
 * Turns the output thread's write reports into the frame heard now, for any thread to read under
 * one mutex. Report and ReportPlayed set an anchor, heardAtReport_ at reportTime_, and decide
 * consuming_. HeardLocked runs on from that anchor by elapsed time times sampleRate_ only while
 * consuming_ holds, caps the result at written_, and never answers below an earlier answer.
 */
#include "playback/PlayoutTimeline.h"

#include <algorithm>
#include <cmath>

namespace tavio {

namespace {
// Reports closer together than this say nothing about whether the device plays.
constexpr double kConsumptionWindow = 0.005;
}  // namespace

void PlayoutTimeline::Report(std::int64_t written, std::int64_t queued, bool restarted) {
  const double now = clock_->Now();
  std::lock_guard lock(mutex_);
  written_ = written;
  // Queued is clamped to 0..written, so the anchor stays within what was written: written 1000
  // with queued 1200 gives 0.
  heardAtReport_ = written - std::clamp<std::int64_t>(queued, 0, written);
  reportTime_ = now;
  if (restarted) {
    consuming_ = false;
    checkHeard_ = heardAtReport_;
    checkTime_ = now;
  } else if (now - checkTime_ >= kConsumptionWindow) {
    consuming_ = heardAtReport_ > checkHeard_;
    checkHeard_ = heardAtReport_;
    checkTime_ = now;
  }
}

std::int64_t PlayoutTimeline::Written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

void PlayoutTimeline::ReportPlayed(std::int64_t heard) {
  const double now = clock_->Now();
  std::lock_guard lock(mutex_);
  if (consuming_ || heard <= checkHeard_) return;
  consuming_ = true;
  heardAtReport_ = std::min(heard, written_);
  reportTime_ = now;
}

std::int64_t PlayoutTimeline::RewindToHeard() {
  const double now = clock_->Now();
  std::lock_guard lock(mutex_);
  written_ = HeardLocked(now);
  heardAtReport_ = written_;
  reportTime_ = now;
  checkHeard_ = written_;
  checkTime_ = now;
  return written_;
}

std::int64_t PlayoutTimeline::HeardNow() const {
  const double now = clock_->Now();
  std::lock_guard lock(mutex_);
  return HeardLocked(now);
}

std::int64_t PlayoutTimeline::HeardLocked(double now) const {
  const auto advanced =
      consuming_ ? static_cast<std::int64_t>(std::floor(std::max(0.0, now - reportTime_) * sampleRate_)) : 0;
  lastAnswer_ = std::max(lastAnswer_, std::min(written_, heardAtReport_ + advanced));
  return lastAnswer_;
}

}  // namespace tavio
