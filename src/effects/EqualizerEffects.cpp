#include "effects/EqualizerEffects.h"

namespace tavio {

void EqualizerEffects::AttachEqualizerEffects(PlaybackEngine& engine, StreamHandle stream) {
  if (stream == 0) return;
  for (EffectHandle& handle : handles_) handle = engine.AddEqualizerEffect(stream, kEqualizerEffectPriority);
}

}  // namespace tavio
