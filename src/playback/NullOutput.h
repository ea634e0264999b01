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
  // Sees, on the output thread, what the pretend device is given.
  struct Tap {
    // Every written block, with the frames of silence the device played
    // before it because nothing was written in time (0 before the first).
    std::function<void(std::span<const float> stereo, std::int64_t silentFramesBefore)> written;
    // A rewind dropped the last frames written before they were played.
    std::function<void(std::int64_t frames)> dropped;
  };

  NullOutput(int sampleRate, std::shared_ptr<const PlaybackClock> clock, Tap tap = {});

  std::string_view name() const override { return "null"; }
  int sampleRate() const override { return sampleRate_; }
  std::size_t Write(std::span<const float> stereo) override;
  // A write waits at most for one block to play; it is never cut short.
  void Interrupt() override {}
  std::int64_t Rewind() override;
  void ReportPlayout() override;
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
