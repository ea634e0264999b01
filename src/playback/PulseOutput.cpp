#include "playback/PulseOutput.h"

#include <pulse/pulseaudio.h>

#include <algorithm>

#include "playback/PulseLoopLock.h"

namespace tavio {

namespace {
// How much audio the server keeps queued, its own sink buffer included. The
// server splits it between the sink's buffer and the request size (a
// quarter), so the longer it is, the less often both the sink and this
// output wake: at 100 ms the pair cost three times what they cost at 200.
// What the user does is not held back by it: a rewind flushes it.
constexpr int kTargetLatencyMs = 1000;
constexpr std::size_t kFrameBytes = 2 * sizeof(float);

std::uint32_t BytesFor(int sampleRate, int milliseconds) {
  return static_cast<std::uint32_t>(static_cast<std::size_t>(sampleRate) * milliseconds / 1000 * kFrameBytes);
}

// Every callback only wakes whoever waits on the event thread's condition.
void WakeWaiter(pa_threaded_mainloop* loop) { pa_threaded_mainloop_signal(loop, 0); }
void OnContextState(pa_context*, void* loop) { WakeWaiter(static_cast<pa_threaded_mainloop*>(loop)); }
void OnStreamState(pa_stream*, void* loop) { WakeWaiter(static_cast<pa_threaded_mainloop*>(loop)); }
void OnStreamRequest(pa_stream*, std::size_t, void* loop) { WakeWaiter(static_cast<pa_threaded_mainloop*>(loop)); }

struct LoopFree {
  void operator()(pa_threaded_mainloop* loop) const { pa_threaded_mainloop_free(loop); }
};
struct ContextEnd {
  void operator()(pa_context* context) const {
    pa_context_disconnect(context);
    pa_context_unref(context);
  }
};
struct StreamEnd {
  void operator()(pa_stream* stream) const {
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
  }
};
}  // namespace

struct PulseOutput::Connection {
  // Declared in the order of making; the event thread is stopped before the
  // stream and context it serves are ended.
  std::unique_ptr<pa_threaded_mainloop, LoopFree> loop;
  std::unique_ptr<pa_context, ContextEnd> context;
  std::unique_ptr<pa_stream, StreamEnd> stream;

  ~Connection() {
    if (loop) pa_threaded_mainloop_stop(loop.get());
  }

  // Event lock held.
  bool Good() const {
    return PA_CONTEXT_IS_GOOD(pa_context_get_state(context.get())) &&
           PA_STREAM_IS_GOOD(pa_stream_get_state(stream.get()));
  }
};

std::unique_ptr<PulseOutput> PulseOutput::Open(int sampleRate) {
  auto connection = std::make_unique<Connection>();
  connection->loop.reset(pa_threaded_mainloop_new());
  if (!connection->loop) return nullptr;
  pa_threaded_mainloop* loop = connection->loop.get();
  connection->context.reset(pa_context_new(pa_threaded_mainloop_get_api(loop), "Tavio"));
  if (!connection->context) return nullptr;
  pa_context* context = connection->context.get();
  pa_context_set_state_callback(context, OnContextState, loop);
  if (pa_context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) return nullptr;
  if (pa_threaded_mainloop_start(loop) < 0) return nullptr;

  PulseLoopLock lock(loop);
  for (pa_context_state_t state; (state = pa_context_get_state(context)) != PA_CONTEXT_READY;) {
    if (!PA_CONTEXT_IS_GOOD(state)) return nullptr;
    pa_threaded_mainloop_wait(loop);
  }
  const pa_sample_spec sampleFormat{PA_SAMPLE_FLOAT32LE, static_cast<std::uint32_t>(sampleRate), 2};
  connection->stream.reset(pa_stream_new(context, "Music", &sampleFormat, nullptr));
  if (!connection->stream) return nullptr;
  pa_stream* stream = connection->stream.get();
  pa_stream_set_state_callback(stream, OnStreamState, loop);
  pa_stream_set_write_callback(stream, OnStreamRequest, loop);
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = BytesFor(sampleRate, kTargetLatencyMs);
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  // Timing is interpolated between the server's automatic updates, so
  // reading the latency after a write costs no round trip.
  const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE |
                                                    PA_STREAM_ADJUST_LATENCY);
  if (pa_stream_connect_playback(stream, nullptr, &buffer, flags, nullptr, nullptr) < 0) return nullptr;
  for (pa_stream_state_t state; (state = pa_stream_get_state(stream)) != PA_STREAM_READY;) {
    if (!PA_STREAM_IS_GOOD(state) || !PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) return nullptr;
    pa_threaded_mainloop_wait(loop);
  }
  return std::unique_ptr<PulseOutput>(new PulseOutput(sampleRate, std::move(connection)));
}

PulseOutput::PulseOutput(int sampleRate, std::unique_ptr<Connection> connection)
    : sampleRate_(sampleRate), timeline_(sampleRate, MakeRealClock()), connection_(std::move(connection)) {}

PulseOutput::~PulseOutput() = default;

void PulseOutput::Interrupt() {
  interrupted_ = true;
  std::lock_guard lock(connectionMutex_);
  if (!connection_) return;
  PulseLoopLock loopLock(connection_->loop.get());
  WakeWaiter(connection_->loop.get());
}

std::int64_t PulseOutput::Rewind() {
  if (connection_) {
    PulseLoopLock lock(connection_->loop.get());
    // Everything queued after what is being played goes; the server then
    // rewinds its sink as far as the sound card lets it.
    if (connection_->Good()) {
      if (pa_operation* flush = pa_stream_flush(connection_->stream.get(), nullptr, nullptr)) {
        pa_operation_unref(flush);
      }
    }
  }
  written_ = timeline_.RewindToHeard();
  lastHeard_ = written_;
  rewound_ = true;
  return written_;
}

bool PulseOutput::Send(std::span<const float> stereo, std::size_t& taken, std::int64_t& queued) {
  Connection& connection = *connection_;
  pa_stream* stream = connection.stream.get();
  PulseLoopLock lock(connection.loop.get());
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(stereo.data());
  std::size_t remaining = stereo.size_bytes();
  while (remaining > 0) {
    if (!connection.Good()) return false;
    if (interrupted_.exchange(false)) break;
    const std::size_t room = pa_stream_writable_size(stream);
    if (room == static_cast<std::size_t>(-1)) return false;
    const std::size_t take = std::min(room, remaining) / kFrameBytes * kFrameBytes;
    if (take == 0) {
      pa_threaded_mainloop_wait(connection.loop.get());  // until the server asks for more
      continue;
    }
    if (pa_stream_write(stream, bytes, take, nullptr, 0, PA_SEEK_RELATIVE) < 0) return false;
    bytes += take;
    remaining -= take;
  }
  taken = (stereo.size_bytes() - remaining) / kFrameBytes;
  written_ += static_cast<std::int64_t>(taken);
  queued = QueuedLocked();
  return true;
}

std::int64_t PulseOutput::QueuedLocked() {
  pa_usec_t latency = 0;
  int negative = 0;
  // Before the first timing update, and after a flush until the next, there
  // is no latency: what was last known heard stands.
  if (pa_stream_get_latency(connection_->stream.get(), &latency, &negative) == 0) {
    const auto latencyFrames =
        negative ? 0 : static_cast<std::int64_t>(latency * static_cast<pa_usec_t>(sampleRate_) / 1000000);
    lastHeard_ = std::max(lastHeard_, written_ - latencyFrames);
  }
  return written_ - lastHeard_;
}

void PulseOutput::ReportPlayout() {
  std::int64_t queued = 0;
  if (connection_) {
    PulseLoopLock lock(connection_->loop.get());
    if (connection_->Good()) queued = QueuedLocked();
  }
  timeline_.ReportPlayed(written_ - queued);
}

std::size_t PulseOutput::Write(std::span<const float> stereo) {
  const std::size_t frames = stereo.size() / 2;
  const PlaybackClock& clock = timeline_.clock();
  // Writing again after a flush, or after a pause longer than the server's
  // buffer: the server ran dry and fills up before it plays.
  const bool restarted =
      rewound_ || lastWriteEnd_ < 0 || clock.Now() - lastWriteEnd_ > kTargetLatencyMs / 1000.0;
  rewound_ = false;
  std::size_t taken = 0;
  std::int64_t queued = 0;
  if (!connection_ || !Send(stereo, taken, queued)) {
    {
      std::lock_guard lock(connectionMutex_);
      connection_.reset();
    }
    // Without a device, keep real time: sleep as long as the frames last.
    clock.SleepUntil(clock.Now() + static_cast<double>(frames) / sampleRate_);
    written_ += static_cast<std::int64_t>(frames);
    lastHeard_ = written_;
    taken = frames;
    queued = 0;
  }
  timeline_.Report(written_, queued, restarted);
  lastWriteEnd_ = clock.Now();
  return taken;
}

}  // namespace tavio
