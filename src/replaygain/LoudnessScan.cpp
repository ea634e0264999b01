#include "replaygain/LoudnessScan.h"

#include "playback/Decoders.h"

namespace tavio {

FileMeasurement MeasureFile(const std::string& path) {
  std::unique_ptr<Decoder> decoder = OpenDecoder(MediaSource{MediaSource::Kind::File, path, {}}, 0);
  if (!decoder) return {nullptr, "not an audio file the player can decode"};
  // At the file's own rate, so no resampling stands between the file and the meter.
  decoder->SetOutputRate(decoder->sampleRate());
  std::unique_ptr<LoudnessMeter> meter = LoudnessMeter::Create(decoder->sampleRate());
  if (!meter) return {nullptr, "cannot measure at " + std::to_string(decoder->sampleRate()) + " Hz"};
  DecodedChunk chunk;
  bool decoded = false;
  while (decoder->Decode(chunk)) {
    meter->Add(chunk.samples);
    decoded = decoded || !chunk.samples.empty();
  }
  if (!decoded) return {nullptr, "holds no sound that can be decoded"};
  return {std::move(meter), {}};
}

}  // namespace tavio
