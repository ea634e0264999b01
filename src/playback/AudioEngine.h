#pragma once
// The player's audio engine: decoding with FFmpeg, output to PulseAudio (or
// a clock-paced null output), per-stream equalizer effects and spectrum data,
// all behind 32-bit handles.
//
// A stream handle is never 0 and never reused; once freed it is invalid and
// every call on it fails: positions and lengths report -1, IsActive 0.
// Positions and lengths are byte counts of the stream's decoded format:
// 16-bit samples at the file's own sample rate and channel count. When
// decoding reaches the end the length becomes the exact decoded length, and
// a stream that has played to its end reports position == length.
//
// Threads: all calls may come from any thread (the player makes them from
// its UI thread), except LoadPlugin; none waits for decoding or for the sound
// device. Only CreateStream blocks, to open the source: at most a few
// seconds for an address that does not answer; and Init and OpenOutput, to
// connect to the sound server. FreeStream of a network
// stream may wait a moment for its blocked read to give up.
//
// Lock order, for the whole engine: AudioEngine, then OutputMixer, then
// PlaybackStream, then StreamFeed. A thread holding one of these locks only
// ever takes locks further right, so no two threads can wait on each other.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "playback/NullOutput.h"
#include "playback/PeakingFilter.h"
#include "playback/PlaybackClock.h"
#include "playback/PlaybackEngine.h"

namespace tavio {

class OutputMixer;
class PlaybackStream;

struct EngineOptions {
  enum class Output {
    Automatic,  // PulseAudio, or the null output when no server answers
    Null,       // always the null output
  };
  Output output = Output::Automatic;
  // Paces the null output; the real clock when empty.
  std::shared_ptr<const PlaybackClock> clock;
  // Sees every block the null output is given (tests).
  NullOutput::Tap tap;
};

class AudioEngine final : public PlaybackEngine {
 public:
  explicit AudioEngine(EngineOptions options = {});
  ~AudioEngine() override;  // frees every stream
  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

  // Opens the sound device: device -1 is the default (PulseAudio when a
  // server answers, else the null output), 0 the null output. frequency is
  // the device rate. Only the first successful call has an effect.
  bool Init(int device = -1, int frequency = 44100);
  // Init in two steps, for a caller that must not wait for the sound server
  // (the player's start). InitLater takes the device rate and returns at
  // once: streams can then be created and played. OpenOutput opens the
  // default device, blocking while it connects (so it belongs on a worker);
  // streams played before then are mixed from that moment. OpenOutput does
  // nothing before InitLater, after Init or after a first call.
  bool InitLater(int frequency = 44100);
  void OpenOutput();
  // Name of the output in use ("pulseaudio", "null"), empty until it is open.
  std::string_view OutputName() const;
  // True while a stream is being mixed: the output keeps asking its clock
  // for time.
  bool OutputBusy() const;

  // FFmpeg decodes every format itself, so a plug-in file adds nothing: a
  // readable file is remembered and gets a handle, anything else gives 0.
  // Called at start-up, from the thread that set the engine up.
  std::uint32_t LoadPlugin(const std::string& path);
  const std::vector<std::string>& LoadedPlugins() const { return plugins_; }

  // Opens a stream from the first non-empty source: the file at path if one
  // exists, else the bytes of memory (copied), else url (http and https
  // only); offset skips that many bytes of the source. 0 on failure. A URL
  // given as path is not a file and gives 0.
  StreamHandle CreateStream(const std::string& path, std::string_view memory = {}, const std::string& url = {},
                            std::int64_t offset = 0) override;
  bool FreeStream(StreamHandle stream) override;

  // Starts or resumes; restart plays from the beginning. Needs Init or
  // InitLater.
  bool Play(StreamHandle stream, bool restart = true) override;
  bool Pause(StreamHandle stream) override;
  bool Stop(StreamHandle stream) override;
  int IsActive(StreamHandle stream) const override;
  bool QueueNext(StreamHandle stream, StreamHandle next) override;

  std::int64_t GetPosition(StreamHandle stream) const override;
  std::int64_t GetLength(StreamHandle stream) const override;
  bool SetPosition(StreamHandle stream, std::int64_t bytes) override;
  // Seconds of the stream's decoded format; -1 for an invalid stream.
  double BytesToSeconds(StreamHandle stream, std::int64_t bytes) const override;

  // The volume attribute: 1 is full volume, 0 silence.
  bool SetAttribute(StreamHandle stream, int attribute, float value) override;
  bool SetVolume(StreamHandle stream, int percent) override;
  bool SetSourceGain(StreamHandle stream, float gain) override;

  // Attaches a parametric-equalizer effect (flat until parameters are set).
  EffectHandle AddEqualizerEffect(StreamHandle stream, int priority) override;
  // Takes effect on the playing audio at once; false for an invalid effect
  // or parameters out of range.
  bool SetEqualizerParameters(EffectHandle effect, const EqualizerParameters& parameters) override;

  // With kFft512: 256 magnitudes of the last 512 frames heard (mono) into
  // buffer (at most its size), returning the bytes of 256 floats; -1 for a
  // stopped, finished or invalid stream or another flag.
  int GetData(StreamHandle stream, std::span<float> buffer, std::uint32_t flags) const override;
  // The history reaches back about 0.7 s at 44.1 kHz; what lies before it reads as silence.
  int GetDataAgo(StreamHandle stream, std::span<float> buffer, std::uint32_t flags,
                 std::chrono::microseconds ago) const override;

 private:
  std::shared_ptr<PlaybackStream> Find(StreamHandle stream) const;
  std::int64_t Heard() const;
  // True while the stream's audio is being heard or is about to be.
  bool Audible(PlaybackStream& stream) const;
  // What the stream sounds like changed from now on: the output mixes what
  // it holds again, so the change is heard at once; soon (within tens of ms)
  // for changes that come in runs.
  void RewindOutput(bool soon = false);
  // The frame of the output timeline heard ago before now; 0 at the earliest.
  std::int64_t HeardAgo(std::chrono::microseconds ago) const;
  bool Initialised() const;
  // Gives the output thread the output (the null output when empty) and the
  // streams that waited for it.
  void StartMixing(std::unique_ptr<AudioOutput> output);
  // Hands the stream to the output thread, or keeps it until the output opens.
  void Mix(std::shared_ptr<PlaybackStream> stream);

  const EngineOptions options_;
  std::unique_ptr<OutputMixer> mixer_;  // set once, under mutex_, when the output opens
  std::vector<std::string> plugins_;

  mutable std::mutex mutex_;
  // Guarded by mutex_:
  std::map<StreamHandle, std::shared_ptr<PlaybackStream>> streams_;
  std::map<EffectHandle, StreamHandle> effects_;
  int rate_ = 0;         // the device rate; 0 before Init
  bool opening_ = false;  // the output is being opened
  // Streams played or queued before the output opened.
  std::vector<std::shared_ptr<PlaybackStream>> waiting_;
};

}  // namespace tavio
