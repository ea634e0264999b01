#include "replaygain/LoudnessScan.h"

#include <numbers>

#include "playback/Decoders.h"

namespace tavio {

FileMeasurement MeasureFile(const std::string& path) {
  std::unique_ptr<Decoder> decoder = OpenDecoder(MediaSource{MediaSource::Kind::File, path, {}}, 0);
  if (!decoder) return {nullptr, 0, "not an audio file the player can decode"};
  // At the file's own rate, so no resampling stands between the file and the meter.
  decoder->SetOutputRate(decoder->sampleRate());
  std::unique_ptr<LoudnessMeter> meter = LoudnessMeter::Create(decoder->sampleRate());
  if (!meter) return {nullptr, 0, "cannot measure at " + std::to_string(decoder->sampleRate()) + " Hz"};
  DecodedChunk chunk;
  bool decoded = false;
  while (decoder->Decode(chunk)) {
    meter->Add(chunk.samples);
    decoded = decoded || !chunk.samples.empty();
  }
  if (!decoded) return {nullptr, 0, "holds no sound that can be decoded"};
  // The decoder spreads a mono source over both channels at -3 dB each: the
  // loudness is that of the mono sound, its peak is the channels' times √2.
  const double peak = meter->TruePeak() * (decoder->channels() == 1 ? std::numbers::sqrt2 : 1);
  return {std::move(meter), peak, {}};
}

}  // namespace tavio
