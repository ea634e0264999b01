#pragma once
// A scripted PlaybackEngine: "files" are registered with a length, playing
// streams move only when the test advances the clock, and the spectrum is
// whatever the test sets. Every call is recorded by name for assertions.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "playback/PlaybackEngine.h"

namespace tavio::test {

class FakePlaybackEngine final : public PlaybackEngine {
 public:
  // 44.1 kHz, 16-bit stereo.
  static constexpr std::int64_t kBytesPerSecond = 44100 * 4;

  struct Stream {
    std::string source;
    std::int64_t length = 0;
    std::int64_t position = 0;
    int state = kStopped;
    float volume = 1.0f;
    float sourceGain = 1.0f;
    int effects = 0;
    StreamHandle successor = 0;  // queued to start where this one ends
    std::vector<float> spectrum = std::vector<float>(256, 0.0f);
  };

  // Makes path (or an address) openable with the given length.
  void AddSource(const std::string& source, double seconds) {
    std::lock_guard lock(mutex_);
    sources_[source] = static_cast<std::int64_t>(seconds * kBytesPerSecond) & ~std::int64_t{3};
  }
  void RemoveSource(const std::string& source) {
    std::lock_guard lock(mutex_);
    sources_.erase(source);
  }

  // Moves every playing stream on; a stream reaching its end stops there,
  // and a successor queued on it plays the rest of the time.
  void Advance(double seconds) {
    std::lock_guard lock(mutex_);
    std::map<StreamHandle, std::int64_t> successors;
    for (auto& [handle, stream] : streams_) {
      if (stream.state != kPlaying) continue;
      const std::int64_t step = static_cast<std::int64_t>(seconds * kBytesPerSecond);
      const std::int64_t left = stream.length - stream.position;
      stream.position = std::min(stream.length, stream.position + step);
      if (stream.position < stream.length) continue;
      stream.state = kStopped;
      if (stream.successor != 0) successors[std::exchange(stream.successor, 0)] = step - left;
    }
    for (const auto& [handle, bytes] : successors) {
      Stream* next = Find(handle);
      if (!next || next->state != kStopped) continue;
      next->state = kPlaying;
      next->position = std::min(next->length, bytes);
    }
  }

  Stream* Find(StreamHandle handle) {
    std::lock_guard lock(mutex_);
    auto it = streams_.find(handle);
    return it == streams_.end() ? nullptr : &it->second;
  }
  const Stream* Find(StreamHandle handle) const {
    std::lock_guard lock(mutex_);
    auto it = streams_.find(handle);
    return it == streams_.end() ? nullptr : &it->second;
  }
  std::size_t OpenStreams() const {
    std::lock_guard lock(mutex_);
    return streams_.size();
  }

  // An equalizer effect: its stream and the parameters it was last given
  // (none while it has the engine's flat defaults).
  struct Effect {
    StreamHandle stream = 0;
    std::optional<EqualizerParameters> parameters;
  };
  const Effect* FindEffect(EffectHandle handle) const {
    std::lock_guard lock(mutex_);
    auto it = effects_.find(handle);
    return it == effects_.end() ? nullptr : &it->second;
  }
  const std::vector<std::string>& Calls() const { return calls_; }
  // How often a call was made; safe while other threads call the engine.
  std::size_t CallCount(const std::string& call) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
  }
  void ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

  // Runs at the start of every CreateStream, outside the engine's lock, on
  // the calling thread: a test can hold an opening there as a slow server would.
  void SetOpenGate(std::function<void(const std::string& source)> gate) { openGate_ = std::move(gate); }

  StreamHandle CreateStream(const std::string& path, std::string_view memory = {}, const std::string& url = {},
                            std::int64_t offset = 0) override {
    if (openGate_) openGate_(path.empty() ? url : path);
    std::lock_guard lock(mutex_);
    calls_.push_back("CreateStream " + (path.empty() ? url : path));
    (void)memory;
    (void)offset;
    const std::string& source = path.empty() ? url : path;
    auto it = sources_.find(source);
    if (source.empty() || it == sources_.end()) return 0;
    const StreamHandle handle = nextHandle_++;
    streams_[handle].source = source;
    streams_[handle].length = it->second;
    return handle;
  }
  bool FreeStream(StreamHandle stream) override {
    std::lock_guard lock(mutex_);
    calls_.push_back("FreeStream");
    return streams_.erase(stream) == 1;
  }
  bool Play(StreamHandle stream, bool restart = true) override {
    std::lock_guard lock(mutex_);
    calls_.push_back(restart ? "Play restart" : "Play resume");
    Stream* s = Find(stream);
    if (!s) return false;
    if (restart) s->position = 0;
    s->state = kPlaying;
    return true;
  }
  bool Pause(StreamHandle stream) override { return Transition(stream, "Pause", kPaused); }
  bool Stop(StreamHandle stream) override { return Transition(stream, "Stop", kStopped); }
  int IsActive(StreamHandle stream) const override {
    std::lock_guard lock(mutex_);
    const Stream* s = Find(stream);
    return s ? s->state : kStopped;
  }
  bool QueueNext(StreamHandle stream, StreamHandle next) override {
    std::lock_guard lock(mutex_);
    calls_.push_back("QueueNext");
    Stream* s = Find(stream);
    if (!s || (next != 0 && (next == stream || !Find(next)))) return false;
    s->successor = next;
    return true;
  }
  std::int64_t GetPosition(StreamHandle stream) const override {
    std::lock_guard lock(mutex_);
    const Stream* s = Find(stream);
    return s ? s->position : -1;
  }
  std::int64_t GetLength(StreamHandle stream) const override {
    std::lock_guard lock(mutex_);
    const Stream* s = Find(stream);
    return s ? s->length : -1;
  }
  bool SetPosition(StreamHandle stream, std::int64_t bytes) override {
    std::lock_guard lock(mutex_);
    Stream* s = Find(stream);
    if (!s || bytes < 0 || bytes > s->length) return false;
    s->position = bytes;
    s->successor = 0;
    return true;
  }
  double BytesToSeconds(StreamHandle stream, std::int64_t bytes) const override {
    std::lock_guard lock(mutex_);
    return Find(stream) ? static_cast<double>(bytes) / kBytesPerSecond : -1.0;
  }
  bool SetAttribute(StreamHandle stream, int attribute, float value) override {
    std::lock_guard lock(mutex_);
    Stream* s = Find(stream);
    if (!s || attribute != kVolumeAttribute) return false;
    s->volume = value;
    return true;
  }
  bool SetVolume(StreamHandle stream, int percent) override {
    std::lock_guard lock(mutex_);
    return SetAttribute(stream, kVolumeAttribute, static_cast<float>(percent) / 100.0f);
  }
  bool SetSourceGain(StreamHandle stream, float gain) override {
    std::lock_guard lock(mutex_);
    Stream* s = Find(stream);
    if (!s) return false;
    s->sourceGain = gain;
    return true;
  }
  EffectHandle AddEqualizerEffect(StreamHandle stream, int /*priority*/) override {
    std::lock_guard lock(mutex_);
    Stream* s = Find(stream);
    if (!s) return 0;
    ++s->effects;
    effects_[nextEffect_].stream = stream;
    return nextEffect_++;
  }
  // Fails for an unknown effect and for one whose stream was freed.
  bool SetEqualizerParameters(EffectHandle effect, const EqualizerParameters& parameters) override {
    std::lock_guard lock(mutex_);
    auto it = effects_.find(effect);
    if (it == effects_.end() || !Find(it->second.stream)) return false;
    it->second.parameters = parameters;
    return true;
  }
  int GetData(StreamHandle stream, std::span<float> buffer, std::uint32_t flags) const override {
    std::lock_guard lock(mutex_);
    const Stream* s = Find(stream);
    if (!s || flags != kFft512 || s->state != kPlaying) return -1;
    const std::size_t n = std::min(buffer.size(), s->spectrum.size());
    std::copy_n(s->spectrum.begin(), n, buffer.begin());
    return static_cast<int>(256 * sizeof(float));
  }

 private:
  bool Transition(StreamHandle stream, const char* name, int state) {
    std::lock_guard lock(mutex_);
    calls_.push_back(name);
    Stream* s = Find(stream);
    if (!s) return false;
    s->state = state;
    return true;
  }

  // The controller opens addresses on a worker thread; everything else runs on the test's thread.
  mutable std::recursive_mutex mutex_;
  std::function<void(const std::string&)> openGate_;  // set before any opening
  std::map<std::string, std::int64_t> sources_;
  std::map<StreamHandle, Stream> streams_;
  std::map<EffectHandle, Effect> effects_;
  std::vector<std::string> calls_;
  StreamHandle nextHandle_ = 1;
  EffectHandle nextEffect_ = 1;
};

}  // namespace tavio::test
