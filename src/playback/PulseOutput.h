#pragma once
// Output to the PulseAudio server (PipeWire desktops serve the same
// protocol) through the asynchronous client API, driven by libpulse's own
// event thread. The server holds a long buffer, and the output thread hands
// over whatever it has room for and otherwise sleeps until the server asks
// for more, which it does only when a sizeable share of the buffer has
// played: few wake-ups on either side. What the user does is still heard at
// once: a rewind flushes what the server holds, and the output writes the
// changed audio in its place. The latency is read from libpulse's
// interpolated timing, not asked of the server on every write.

#include <atomic>
#include <memory>
#include <mutex>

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
  std::size_t Write(std::span<const float> stereo) override;
  void Interrupt() override;
  std::int64_t Rewind() override;
  void ReportPlayout() override;
  std::int64_t WrittenFrames() const override { return timeline_.Written(); }
  std::int64_t HeardFrames() const override { return timeline_.HeardNow(); }

 private:
  // The event thread, the server connection and the playback stream, torn
  // down in that reverse order.
  struct Connection;
  PulseOutput(int sampleRate, std::unique_ptr<Connection> connection);

  // Hands stereo to the server, waiting for room, until all of it is taken
  // or Interrupt() is called; sets taken to the frames handed over and queued
  // to the frames the server still holds. False when the connection failed.
  bool Send(std::span<const float> stereo, std::size_t& taken, std::int64_t& queued);
  // Event lock held: the frames the server still holds, by its latency.
  std::int64_t QueuedLocked();

  const int sampleRate_;
  PlayoutTimeline timeline_;
  // Reset by the output thread when the server goes away; from then on time
  // passes as if the frames played, so streams still end. Other threads
  // (Interrupt) reach it only under connectionMutex_, which the output
  // thread takes to reset it.
  std::mutex connectionMutex_;
  std::unique_ptr<Connection> connection_;
  // Output thread only:
  std::int64_t written_ = 0;
  std::int64_t lastHeard_ = 0;  // written_ minus the last latency the server reported
  double lastWriteEnd_ = -1;    // clock time the previous Write returned
  bool rewound_ = false;        // the server's buffer was flushed since the last Write
  std::atomic<bool> interrupted_{false};  // set by Interrupt, taken by the Write it cuts short
};

}  // namespace tavio
