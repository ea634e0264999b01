/*
 * Keeps two effect sets, one for the playing stream and one for the stream queued after it.
 * Attaching fills a set with fresh engine effects, and FollowingStarted promotes the queued set
 * once that stream plays.
 */
#include "effects/EqualizerEffects.h"

namespace tavio {

void EqualizerEffects::AttachEqualizerEffects(PlaybackEngine& engine, StreamHandle stream) {
  if (stream == 0) return;
  // A new current stream clears the queued set, so ApplyBand stops sending changes to it.
  following_ = {};
  Attach(engine, stream, current_);
}

void EqualizerEffects::AttachToFollowing(PlaybackEngine& engine, StreamHandle stream) {
  if (stream != 0) Attach(engine, stream, following_);
}

void EqualizerEffects::FollowingStarted() {
  if (following_.stream != 0) current_ = std::exchange(following_, {});
}

void EqualizerEffects::Attach(PlaybackEngine& engine, StreamHandle stream, EffectSet& set) {
  set.stream = stream;
  for (EffectHandle& handle : set.handles) handle = engine.AddEqualizerEffect(stream, kEqualizerEffectPriority);
  // While switched off, the new effects get no parameters at all.
  if (!switchedOn_) return;
  for (int band = 1; band <= kEqualizerBands; ++band) Apply(engine, set, band, gains_[band - 1]);
}

bool EqualizerEffects::ApplyBand(PlaybackEngine& engine, int band, int gain) {
  // The queued set's result is ignored; only the current set's result is returned.
  if (following_.stream != 0) Apply(engine, following_, band, gain);
  return Apply(engine, current_, band, gain);
}

bool EqualizerEffects::Apply(PlaybackEngine& engine, const EffectSet& set, int band, int gain) const {
  if (set.stream == 0 || band < 1 || band > kEqualizerBands) return false;
  const EqualizerParameters parameters{kBands[band - 1].centre, kBandwidthSemitones, static_cast<float>(gain)};
  return engine.SetEqualizerParameters(set.handles[band - 1], parameters);
}

}  // namespace tavio
