#pragma once
// The fifteen equalizer effects of the current stream. Every new stream gets
// a fresh set, attached flat (the engine's default parameters); the equalizer
// window later sets their gains through the handles kept here.

#include <array>

#include "playback/PlaybackEngine.h"

namespace tavio {

inline constexpr int kEqualizerBands = 15;
inline constexpr int kEqualizerEffectPriority = 1;

class EqualizerEffects {
 public:
  // Attaches one effect per band to stream and keeps their handles, slot n
  // for band n + 1; the previous handles belonged to a freed stream and are
  // dropped. Does nothing for stream 0.
  void AttachEqualizerEffects(PlaybackEngine& engine, StreamHandle stream);

  // 0 in every slot before the first stream.
  const std::array<EffectHandle, kEqualizerBands>& EffectHandles() const { return handles_; }

 private:
  std::array<EffectHandle, kEqualizerBands> handles_{};
};

}  // namespace tavio
