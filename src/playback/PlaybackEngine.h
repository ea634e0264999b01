#pragma once
// What the player needs of an audio engine: streams behind 32-bit handles,
// their transport, positions in bytes of the decoded format, volume, the
// equalizer effects and spectrum data. AudioEngine implements it; tests
// drive the controller and the views with a scripted fake.
//
// Handle 0 means none. Every call on 0 or on a freed handle fails: positions
// and lengths report -1, BytesToSeconds -1, IsActive kStopped, GetData -1.

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "playback/PeakingFilter.h"

namespace tavio {

using StreamHandle = std::uint32_t;
using EffectHandle = std::uint32_t;

// How long before a song's end the song after it is opened and queued
// (QueueNext): room for a slow disk, little decoding ahead.
inline constexpr double kQueueAheadSeconds = 6.0;

class PlaybackEngine {
 public:
  // What IsActive returns.
  static constexpr int kStopped = 0;
  static constexpr int kPlaying = 1;
  static constexpr int kStalled = 2;  // a network stream waits for data
  static constexpr int kPaused = 3;
  static constexpr int kVolumeAttribute = 2;
  // GetData flag for 256 magnitudes of a 512-sample FFT.
  static constexpr std::uint32_t kFft512 = 0x80000001;

  virtual ~PlaybackEngine() = default;

  // Opens a stream from the first non-empty source: the file at path if one
  // exists, else the bytes of memory, else url (http and https only). 0 on failure.
  virtual StreamHandle CreateStream(const std::string& path, std::string_view memory = {},
                                    const std::string& url = {}, std::int64_t offset = 0) = 0;
  virtual bool FreeStream(StreamHandle stream) = 0;

  // Starts or resumes; restart plays from the beginning.
  virtual bool Play(StreamHandle stream, bool restart = true) = 0;
  virtual bool Pause(StreamHandle stream) = 0;
  virtual bool Stop(StreamHandle stream) = 0;
  virtual int IsActive(StreamHandle stream) const = 0;

  // Queues next (a stopped stream) to follow stream without a gap: next
  // starts decoding now, and its first frame is played right after stream's
  // last one. next 0 takes back a queued stream that has not started.
  // Freeing next, or seeking stream, also takes it back.
  virtual bool QueueNext(StreamHandle stream, StreamHandle next) = 0;

  virtual std::int64_t GetPosition(StreamHandle stream) const = 0;
  virtual std::int64_t GetLength(StreamHandle stream) const = 0;
  virtual bool SetPosition(StreamHandle stream, std::int64_t bytes) = 0;
  virtual double BytesToSeconds(StreamHandle stream, std::int64_t bytes) const = 0;

  // The volume attribute: 1 is full volume, 0 silence.
  virtual bool SetAttribute(StreamHandle stream, int attribute, float value) = 0;
  virtual bool SetVolume(StreamHandle stream, int percent) = 0;
  // A linear gain applied before the effects (loudness levelling); 1 keeps
  // the audio as decoded.
  virtual bool SetSourceGain(StreamHandle stream, float gain) = 0;

  virtual EffectHandle AddEqualizerEffect(StreamHandle stream, int priority) = 0;
  virtual bool SetEqualizerParameters(EffectHandle effect, const EqualizerParameters& parameters) = 0;

  // With kFft512: 256 magnitudes into buffer, returning the bytes written
  // (256 floats); -1 for a stream that is not playing or another flag.
  virtual int GetData(StreamHandle stream, std::span<float> buffer, std::uint32_t flags) const = 0;
  // GetData for what was heard ago before now (at most about half a second
  // back), so an analysis that runs several of its steps at once still
  // analyses each at its own moment. An engine that keeps no history of what
  // it played answers as GetData does.
  virtual int GetDataAgo(StreamHandle stream, std::span<float> buffer, std::uint32_t flags,
                         std::chrono::microseconds /*ago*/) const {
    return GetData(stream, buffer, flags);
  }
};

}  // namespace tavio
