#include "playback/SequenceRender.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "playback/AudioEngine.h"
#include "playback/Decoders.h"
#include "playback/SteppedClock.h"

namespace tavio {

namespace {

// The player's progress tick, where it decides to queue or to open the next song.
constexpr double kTickSeconds = 0.1;
// How long the output may take for a block (real time) before the clock is
// asked again; only a starved decoder on a crowded machine takes that long.
constexpr std::chrono::milliseconds kOutputPatience{50};

std::optional<SequenceFormat> FormatOf(const std::string& file) {
  std::unique_ptr<Decoder> decoder = OpenDecoder({MediaSource::Kind::File, file, {}}, 0);
  if (!decoder) return std::nullopt;
  return SequenceFormat{decoder->sampleRate(), decoder->channels()};
}

class SequencePlayer {
 public:
  SequencePlayer(const SequenceRequest& request, AudioEngine& engine, SequenceOutcome& outcome)
      : request_(request), engine_(engine), outcome_(outcome) {}

  // Plays the files in order; returns once the last has been heard.
  void Run(SteppedClock& clock) {
    current_ = OpenNext();
    if (current_ == 0) return;
    engine_.Play(current_);
    double nextTick = clock.Now() + kTickSeconds;
    while (current_ != 0) {
      // The output runs up to the next tick, as far as it asks to; an idle
      // output (a gap between songs) lets the time pass at once.
      double until = nextTick;
      if (engine_.OutputBusy()) {
        const std::optional<double> wanted = clock.WaitedFor(kOutputPatience);
        if (!wanted) continue;
        until = std::min(*wanted, nextTick);
      }
      clock.MoveTo(until);
      if (until < nextTick) continue;
      nextTick += kTickSeconds;
      Tick();
    }
  }

 private:
  void Tick() {
    const std::int64_t length = engine_.GetLength(current_);
    const std::int64_t position = engine_.GetPosition(current_);
    if (request_.gapless && queued_ == 0 && length > 0 &&
        engine_.BytesToSeconds(current_, length - position) <= kQueueAheadSeconds) {
      queued_ = OpenNext();
      if (queued_ != 0) engine_.QueueNext(current_, queued_);
    }
    if (engine_.IsActive(current_) != PlaybackEngine::kStopped) return;
    engine_.FreeStream(current_);
    current_ = std::exchange(queued_, 0);
    if (current_ == 0) current_ = OpenNext();
    // A queued song has started at its leader's end, unless the leader ended before it was queued.
    if (current_ != 0 && engine_.IsActive(current_) == PlaybackEngine::kStopped) engine_.Play(current_);
  }

  StreamHandle OpenNext() {
    while (next_ < request_.files.size()) {
      const std::string& file = request_.files[next_++];
      const StreamHandle stream = engine_.CreateStream(file);
      if (stream == 0) {
        outcome_.unplayed.push_back(file);
        continue;
      }
      outcome_.rendered = true;
      engine_.SetSourceGain(stream, request_.gainOf ? request_.gainOf(file) : 1.0f);
      return stream;
    }
    return 0;
  }

  const SequenceRequest& request_;
  AudioEngine& engine_;
  SequenceOutcome& outcome_;
  std::size_t next_ = 0;
  StreamHandle current_ = 0;
  StreamHandle queued_ = 0;
};

}  // namespace

SequenceOutcome RenderSequence(const SequenceRequest& request, const std::function<void(SequenceFormat)>& started,
                               const std::function<void(std::span<const float> stereo)>& sink) {
  SequenceOutcome outcome;
  std::optional<SequenceFormat> format;
  for (const std::string& file : request.files) {
    if ((format = FormatOf(file))) break;
  }
  if (!format) {
    outcome.unplayed = request.files;
    return outcome;
  }
  started(*format);

  auto clock = std::make_shared<SteppedClock>();
  std::vector<float> silence;
  EngineOptions options;
  options.output = EngineOptions::Output::Null;
  options.clock = clock;
  options.tap.written = [&](std::span<const float> stereo, std::int64_t silentFramesBefore) {
    if (silentFramesBefore > 0) {
      silence.assign(static_cast<std::size_t>(silentFramesBefore) * 2, 0.0f);
      sink(silence);
    }
    sink(stereo);
  };
  AudioEngine engine(options);
  engine.Init(0, format->sampleRate);
  SequencePlayer(request, engine, outcome).Run(*clock);
  // Lets the output thread through its last wait, so the engine can end it.
  clock->MoveTo(std::numeric_limits<double>::max());
  return outcome;
}

}  // namespace tavio
