/*
 * Simulates a sound card with a clock. Frames count as played at the sample rate since a mark,
 * capped at what was written. Write sleeps until the 50 ms pretend buffer has room, then reports
 * written and held frames to the timeline. Rewind moves the written count back to what is heard.
 */
#include "playback/NullOutput.h"

#include <algorithm>

namespace tavio {

NullOutput::NullOutput(int sampleRate, std::shared_ptr<const PlaybackClock> clock, Tap tap)
    : sampleRate_(sampleRate), bufferFrames_(sampleRate / 20), timeline_(sampleRate, std::move(clock)),
      tap_(std::move(tap)) {
  markTime_ = timeline_.clock().Now();
}

double NullOutput::ConsumedAt(double now) const {
  // Capped at written_: at a mark of 1000, 0.01 s later at 44100 Hz gives 1441, but only 1200 if
  // that is all that was written.
  return std::min(static_cast<double>(written_), consumedAtMark_ + (now - markTime_) * sampleRate_);
}

std::size_t NullOutput::Write(std::span<const float> stereo) {
  const auto frames = static_cast<std::int64_t>(stereo.size() / 2);
  const PlaybackClock& clock = timeline_.clock();
  double now = clock.Now();
  // Wait until the pretend device has played enough to take the new frames.
  const double needed = static_cast<double>(written_ + frames - bufferFrames_);
  const double consumedNow = ConsumedAt(now);
  // Positive when the uncapped play position has passed the written end, meaning the device played
  // silence.
  const double ranDry = consumedAtMark_ + (now - markTime_) * sampleRate_ - static_cast<double>(written_);
  const std::int64_t silentBefore = written_ > 0 && ranDry >= 1 ? static_cast<std::int64_t>(ranDry) : 0;
  if (consumedNow < needed) {
    clock.SleepUntil(now + (needed - consumedNow) / sampleRate_);
    now = clock.Now();
  }
  // Moves the mark to now, so later consumption is measured from the current point.
  consumedAtMark_ = ConsumedAt(now);
  markTime_ = now;
  written_ += frames;
  timeline_.Report(written_, written_ - static_cast<std::int64_t>(consumedAtMark_));
  if (tap_.written) tap_.written(stereo, silentBefore);
  return stereo.size() / 2;
}

void NullOutput::ReportPlayout() {
  timeline_.ReportPlayed(static_cast<std::int64_t>(ConsumedAt(timeline_.clock().Now())));
}

std::int64_t NullOutput::Rewind() {
  const std::int64_t heard = timeline_.RewindToHeard();
  if (tap_.dropped && written_ > heard) tap_.dropped(written_ - heard);
  // Unplayed frames are forgotten, and play resumes from the heard frame at the current time.
  written_ = heard;
  consumedAtMark_ = static_cast<double>(heard);
  markTime_ = timeline_.clock().Now();
  return heard;
}

}  // namespace tavio
