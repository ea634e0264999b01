#include "playback/PlayoutTimeline.h"

#include <algorithm>
#include <cmath>

namespace tavio {

void PlayoutTimeline::Report(std::int64_t written, std::int64_t queued) {
  const double now = clock_->Now();
  std::lock_guard lock(mutex_);
  written_ = written;
  heardAtReport_ = written - std::clamp<std::int64_t>(queued, 0, written);
  reportTime_ = now;
}

std::int64_t PlayoutTimeline::Written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

std::int64_t PlayoutTimeline::HeardNow() const {
  const double now = clock_->Now();
  std::lock_guard lock(mutex_);
  const auto advanced = static_cast<std::int64_t>(std::floor(std::max(0.0, now - reportTime_) * sampleRate_));
  lastAnswer_ = std::max(lastAnswer_, std::min(written_, heardAtReport_ + advanced));
  return lastAnswer_;
}

}  // namespace tavio
