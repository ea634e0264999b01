#include "effects/EqualizerEffects.h"

namespace tavio {

void EqualizerEffects::AttachEqualizerEffects(PlaybackEngine& engine, StreamHandle stream) {
  if (stream == 0) return;
  stream_ = stream;
  for (EffectHandle& handle : handles_) handle = engine.AddEqualizerEffect(stream, kEqualizerEffectPriority);
  if (!switchedOn_) return;
  for (int band = 1; band <= kEqualizerBands; ++band) ApplyBand(engine, band, gains_[band - 1]);
}

bool EqualizerEffects::ApplyBand(PlaybackEngine& engine, int band, int gain) {
  if (stream_ == 0 || band < 1 || band > kEqualizerBands) return false;
  const EqualizerParameters parameters{kBands[band - 1].centre, kBandwidthSemitones, static_cast<float>(gain)};
  return engine.SetEqualizerParameters(handles_[band - 1], parameters);
}

}  // namespace tavio
