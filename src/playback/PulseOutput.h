#pragma once
// Output to the PulseAudio server (PipeWire desktops serve the same
// protocol) through the blocking "simple" client API. No callbacks run in our
// code: the output thread blocks in pa_simple_write, which paces it, and asks
// the server for the latency after each write.

#include <memory>

#include "playback/AudioOutput.h"
#include "playback/PlayoutTimeline.h"

struct pa_simple;

namespace tavio {

class PulseOutput final : public AudioOutput {
 public:
  // Connects to the server ($PULSE_SERVER or the user's default); nullptr
  // when none answers.
  static std::unique_ptr<PulseOutput> Open(int sampleRate);
  ~PulseOutput() override;
  PulseOutput(const PulseOutput&) = delete;
  PulseOutput& operator=(const PulseOutput&) = delete;

  std::string_view name() const override { return "pulseaudio"; }
  int sampleRate() const override { return sampleRate_; }
  void Write(std::span<const float> stereo) override;
  std::int64_t WrittenFrames() const override { return timeline_.Written(); }
  std::int64_t HeardFrames() const override { return timeline_.HeardNow(); }

 private:
  struct SimpleCloser {
    void operator()(pa_simple* connection) const;
  };
  PulseOutput(int sampleRate, pa_simple* connection);

  const int sampleRate_;
  PlayoutTimeline timeline_;
  // Output thread only. Reset when the server goes away; from then on time
  // passes as if the frames played, so streams still end.
  std::unique_ptr<pa_simple, SimpleCloser> connection_;
  std::int64_t written_ = 0;
  double lastWriteEnd_ = -1;  // clock time the previous Write returned
};

}  // namespace tavio
