#pragma once
// The fifteen equalizer effects of the current stream and the gains they
// carry. Every new stream gets a fresh set; while the equalizer is switched
// on the set starts with the current gains, so the sound keeps its curve from
// song to song, and while it is off the set stays flat. A stream queued to
// follow the current one gets its set early, and every change goes to both.

#include <array>
#include <utility>

#include "effects/EqualizerBands.h"
#include "playback/PlaybackEngine.h"

namespace tavio {

inline constexpr int kEqualizerEffectPriority = 1;

class EqualizerEffects {
 public:
  // Attaches one effect per band to stream and keeps their handles, slot n
  // for band n + 1; the previous handles belonged to a freed stream and are
  // dropped. While switched on, each effect is given its band's gain at once.
  // Does nothing for stream 0.
  void AttachEqualizerEffects(PlaybackEngine& engine, StreamHandle stream);
  // The same for the stream queued to follow the current one.
  void AttachToFollowing(PlaybackEngine& engine, StreamHandle stream);
  // The following stream has become the current one.
  void FollowingStarted();

  // Sets effect slot band - 1 to the band's centre, bandwidth 30 and gain
  // (whole dB). Nothing happens, and false is returned, before the first
  // stream; otherwise the engine's result (false for a stream freed since).
  bool ApplyBand(PlaybackEngine& engine, int band, int gain);

  // The whole-number gains in dB the switched-on equalizer gives the bands,
  // band n at index n - 1.
  const std::array<int, kEqualizerBands>& Gains() const { return gains_; }
  void SetGain(int band, int gain) { gains_.at(band - 1) = gain; }

  // Whether new streams get the gains (on) or stay flat (off).
  bool SwitchedOn() const { return switchedOn_; }
  void SetSwitchedOn(bool on) { switchedOn_ = on; }

  // 0 in every slot before the first stream.
  const std::array<EffectHandle, kEqualizerBands>& EffectHandles() const { return current_.handles; }
  // The current stream's; 0 before the first.
  StreamHandle Stream() const { return current_.stream; }

 private:
  struct EffectSet {
    std::array<EffectHandle, kEqualizerBands> handles{};
    StreamHandle stream = 0;
  };
  void Attach(PlaybackEngine& engine, StreamHandle stream, EffectSet& set);
  bool Apply(PlaybackEngine& engine, const EffectSet& set, int band, int gain) const;

  EffectSet current_;
  EffectSet following_;
  std::array<int, kEqualizerBands> gains_{};
  bool switchedOn_ = false;
};

}  // namespace tavio
