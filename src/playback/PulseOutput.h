#pragma once
// Output to the PulseAudio server (PipeWire desktops serve the same
// protocol) through the asynchronous client API, driven by libpulse's own
// event thread. The output thread hands over whatever the server has room
// for and otherwise sleeps until the server asks for more, which it does
// only when a sizeable share of the buffer has played: few wake-ups on
// either side. The latency is read from libpulse's interpolated timing, not
// asked of the server on every write.

#include <memory>

#include "playback/AudioOutput.h"
#include "playback/PlayoutTimeline.h"

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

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
  // The event thread, the server connection and the playback stream, torn
  // down in that reverse order.
  struct Connection;
  PulseOutput(int sampleRate, std::unique_ptr<Connection> connection);

  // Hands all of bytes to the server, waiting for room; false when the
  // connection failed. Then sets queued to the frames the server still holds.
  bool Send(std::span<const float> stereo, std::int64_t& queued);

  const int sampleRate_;
  PlayoutTimeline timeline_;
  // Output thread only. Reset when the server goes away; from then on time
  // passes as if the frames played, so streams still end.
  std::unique_ptr<Connection> connection_;
  std::int64_t written_ = 0;
  std::int64_t lastHeard_ = 0;  // written_ minus the last latency the server reported
  double lastWriteEnd_ = -1;    // clock time the previous Write returned
};

}  // namespace tavio
