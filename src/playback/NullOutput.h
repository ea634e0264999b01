#pragma once
// An output with no device: it consumes frames at the sample rate as told by
// its clock, with a small buffer like a sound card's, so playback advances as
// it would through speakers. Used when no sound server answers, and by tests,
// which may read what is written through a tap and speed the clock up.

#include <functional>
#include <memory>

#include "playback/AudioOutput.h"
#include "playback/PlayoutTimeline.h"

namespace tavio {

class NullOutput final : public AudioOutput {
 public:
  // Sees every written block, on the output thread, with the frames of
  // silence the pretend device played before it because nothing was written
  // in time (0 before the first block).
  using Tap = std::function<void(std::span<const float> stereo, std::int64_t silentFramesBefore)>;

  NullOutput(int sampleRate, std::shared_ptr<const PlaybackClock> clock, Tap tap = {});

  std::string_view name() const override { return "null"; }
  int sampleRate() const override { return sampleRate_; }
  void Write(std::span<const float> stereo) override;
  std::int64_t WrittenFrames() const override { return timeline_.Written(); }
  std::int64_t HeardFrames() const override { return timeline_.HeardNow(); }

 private:
  // Frames the pretend device has played by clock time now.
  double ConsumedAt(double now) const;

  const int sampleRate_;
  const std::int64_t bufferFrames_;  // what the pretend device holds: 50 ms
  PlayoutTimeline timeline_;
  const Tap tap_;
  // Output thread only.
  std::int64_t written_ = 0;
  double consumedAtMark_ = 0;
  double markTime_ = 0;
};

}  // namespace tavio
