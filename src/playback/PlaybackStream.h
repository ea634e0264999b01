#pragma once
// One stream of the engine: its decoder thread, the queue to the output
// thread, and the state the control calls and the output thread share.
//
// Threads:
//  - control calls (Play, Pause, Seek, queries, effects) come from any thread
//    but the output thread, usually the UI thread; they take mutex_ briefly
//    and never wait for decoding or for the device;
//  - the decoder thread (started by the first Play) owns decoder_ and talks
//    to the rest only through feed_ and exactFrames_;
//  - the output thread calls MixInto() and StartAsSuccessor() and owns the
//    fields marked so.
// A stream may hold a successor, queued to follow it without a gap: the
// output thread starts it on the frame after this stream's last one.
// Lock order: after OutputMixer's, mutex_ before feed_'s lock; nothing is
// locked inside feed_ (the engine's whole order is in AudioEngine.h).
//
// Positions here are frames of the source's own sample rate. "heard" is the
// output-timeline frame being heard now (AudioOutput::HeardFrames()).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "playback/HeardPositionMap.h"
#include "playback/Decoder.h"
#include "playback/PeakingFilter.h"
#include "playback/StreamFeed.h"
#include "playback/UnheardAudio.h"

namespace tavio {

// The states callers see (IsActive).
enum class StreamActivity : int { Stopped = 0, Playing = 1, Stalled = 2, Paused = 3 };

class PlaybackStream {
 public:
  static constexpr std::size_t kSpectrumFrames = 512;

  PlaybackStream(std::unique_ptr<Decoder> decoder, int outputRate);
  ~PlaybackStream();
  PlaybackStream(const PlaybackStream&) = delete;
  PlaybackStream& operator=(const PlaybackStream&) = delete;

  // Ends the decoder thread, giving up blocking network reads. Idempotent;
  // afterwards the stream no longer decodes.
  void Shutdown();

  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }

  // ---- control ----
  // Starts or resumes; from the beginning when restart is set or a stream
  // that is not paused has played to its end.
  void Play(bool restart, std::int64_t heard);
  // Starts decoding without playing, so the stream can start at once.
  void Preroll();
  // next starts on the output frame right after this stream's last frame
  // (see MixInto); null forgets a successor not started yet.
  void SetSuccessor(std::shared_ptr<PlaybackStream> next);
  // Forgets next if it is the successor.
  void DropSuccessor(const PlaybackStream* next);
  // False unless playing.
  bool Pause(std::int64_t heard);
  void Stop();
  // False outside 0..length; the jump is heard as soon as the device has
  // played what it holds.
  bool Seek(std::int64_t frame);
  StreamActivity Activity(std::int64_t heard);
  std::int64_t Position(std::int64_t heard);
  // The exact decoded length once decoding reached the end, before that the
  // container's; -1 when unknown (live streams).
  std::int64_t Length() const;
  void SetVolume(float volume) { volume_ = volume; }
  // A gain applied before the effects (loudness levelling); 1 keeps the
  // audio as decoded.
  void SetSourceGain(float gain) { sourceGain_ = gain; }

  // Effects run in priority order, highest first, then in the order added.
  void AddEffect(std::uint32_t handle, int priority);
  bool SetEffectParameters(std::uint32_t handle, const EqualizerParameters& parameters);

  // The kSpectrumFrames mono frames (after the effects, before volume) that
  // end at what is heard now; false when the stream is stopped or finished.
  bool RecentOutput(std::int64_t heard, std::span<float, kSpectrumFrames> out);

  // ---- output thread ----
  // True while the output thread should keep mixing this stream.
  bool WantsMixing();
  struct Mixed {
    bool ended = false;        // the stream's last frame was mixed in this block
    std::int64_t endFrame = 0;  // then: the output frame after it
    std::shared_ptr<PlaybackStream> next;  // then: the successor to start there
  };
  // Adds the stream's next mix.size() / 2 frames, which will sit at output
  // frame outputStart, into mix; heard is the output frame being heard.
  Mixed MixInto(std::span<float> mix, std::int64_t outputStart, std::int64_t heard);
  // Starts a stopped successor, to be mixed from its leader's end frame on
  // (until that frame is heard its position stays at the start); false when
  // it was freed or started in another way meanwhile.
  bool StartAsSuccessor();
  // The output dropped its frames from cut on before they were heard: what
  // the stream mixed there goes back to its queue, to be mixed again from
  // cut. Returns the successor it had started after cut, which the caller
  // gives back with ReturnToQueue() and SetSuccessor().
  std::shared_ptr<PlaybackStream> RewindTo(std::int64_t cut);
  // A successor whose start was rewound waits for its leader's end again.
  void ReturnToQueue();

 private:
  struct Effect {
    std::uint32_t handle = 0;
    int priority = 0;
    EqualizerParameters parameters;
    std::uint64_t version = 0;  // bumped on every change
  };
  struct ActiveFilter {
    std::uint32_t handle = 0;
    std::uint64_t version = 0;
    PeakingFilter filter;
  };

  void DecodeLoop();
  void StartDecoderLocked();
  bool FinishedLocked(std::int64_t heard) const;
  void SeekLocked(std::int64_t frame);
  void SyncFiltersLocked();
  void RememberOutputLocked(std::int64_t outputStart, std::span<const float> stereo);

  const int sampleRate_;
  const int channels_;
  const int outputRate_;
  const bool network_;  // only network streams report running dry as stalled
  const std::int64_t containerFrames_;
  std::unique_ptr<Decoder> decoder_;  // decoder thread only, once started
  StreamFeed feed_;
  std::atomic<std::int64_t> exactFrames_{-1};  // written by the decoder thread at the end
  std::atomic<float> volume_{1.0f};
  std::atomic<float> sourceGain_{1.0f};

  std::mutex mutex_;
  // Guarded by mutex_:
  enum class State { Stopped, Playing, Paused } state_ = State::Stopped;
  std::uint64_t generation_ = 0;       // the feed generation being played
  HeardPositionMap heardPositions_;
  bool ended_ = false;                 // the output took the last frame of this generation
  std::int64_t endOutputFrame_ = 0;    // output frame after that last frame
  bool stalled_ = false;               // the last mix found the queue empty before the end
  std::vector<Effect> effects_;
  std::vector<float> recent_;          // ring of mono output by output frame; empty until mixed
  std::int64_t recentEnd_ = 0;         // output frame after the newest ring entry
  std::int64_t recentValid_ = 0;       // ring entries written since the stream started
  std::shared_ptr<PlaybackStream> successor_;  // started when this stream ends
  std::shared_ptr<PlaybackStream> handedTo_;   // the successor started at endOutputFrame_
  UnheardAudio unheard_;               // of the current generation
  std::thread decoderThread_;
  bool decoderStarted_ = false;
  bool shutDown_ = false;

  // Output thread only:
  std::vector<ActiveFilter> filters_;
  std::vector<float> scratch_;
  float appliedVolume_ = -1.0f;  // volume of the previous block; -1 before the first
};

}  // namespace tavio
