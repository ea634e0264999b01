#include "playback/PulseOutput.h"

#include <pulse/simple.h>

namespace tavio {

namespace {
// How much audio the server keeps queued: short enough that pause and seek
// are heard promptly, long enough to ride out a busy moment.
constexpr int kTargetLatencyMs = 100;
constexpr std::size_t kFrameBytes = 2 * sizeof(float);
}  // namespace

void PulseOutput::SimpleCloser::operator()(pa_simple* connection) const { pa_simple_free(connection); }

std::unique_ptr<PulseOutput> PulseOutput::Open(int sampleRate) {
  const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32LE, static_cast<std::uint32_t>(sampleRate), 2};
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = static_cast<std::uint32_t>(sampleRate * kTargetLatencyMs / 1000 * kFrameBytes);
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  int error = 0;
  pa_simple* connection =
      pa_simple_new(nullptr, "Tavio", PA_STREAM_PLAYBACK, nullptr, "Music", &sampleFormat, nullptr, &buffer, &error);
  if (!connection) return nullptr;
  return std::unique_ptr<PulseOutput>(new PulseOutput(sampleRate, connection));
}

PulseOutput::PulseOutput(int sampleRate, pa_simple* connection)
    : sampleRate_(sampleRate), timeline_(sampleRate, MakeRealClock()), connection_(connection) {}

PulseOutput::~PulseOutput() = default;

void PulseOutput::Write(std::span<const float> stereo) {
  const auto frames = static_cast<std::int64_t>(stereo.size() / 2);
  const PlaybackClock& clock = timeline_.clock();
  // Writing again after a pause longer than the server's buffer: the server
  // ran dry and fills up before it plays.
  const bool restarted = lastWriteEnd_ < 0 || clock.Now() - lastWriteEnd_ > kTargetLatencyMs / 1000.0;
  std::int64_t queued = 0;
  int error = 0;
  if (connection_ && pa_simple_write(connection_.get(), stereo.data(), stereo.size_bytes(), &error) == 0) {
    const pa_usec_t latency = pa_simple_get_latency(connection_.get(), &error);
    if (latency != static_cast<pa_usec_t>(-1)) {
      queued = static_cast<std::int64_t>(latency * static_cast<pa_usec_t>(sampleRate_) / 1000000);
    }
  } else {
    connection_.reset();
    // Without a device, keep real time: sleep as long as the frames last.
    clock.SleepUntil(clock.Now() + static_cast<double>(frames) / sampleRate_);
  }
  written_ += frames;
  timeline_.Report(written_, queued, restarted);
  lastWriteEnd_ = clock.Now();
}

}  // namespace tavio
