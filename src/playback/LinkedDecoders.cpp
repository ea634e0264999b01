// The decoders of Decoders.h with FFmpeg linked in.

#include "playback/Decoders.h"
#include "playback/MediaDecoder.h"
#include "playback/SpectrumAnalyzer.h"

namespace tavio {

// The fixed span extent must match the analyzer's sizes.
static_assert(kSpectrumSamples == SpectrumAnalyzer::kSize && kSpectrumBins == SpectrumAnalyzer::kBins);

std::unique_ptr<Decoder> OpenDecoder(MediaSource source, std::int64_t skipBytes) {
  return MediaDecoder::Open(std::move(source), skipBytes);
}

bool AnalyzeSpectrum(std::span<const float, kSpectrumSamples> samples, std::span<float> magnitudes) {
  // There is one analyzer per thread, built on that thread's first call, so callers on different
  // threads share no state.
  thread_local SpectrumAnalyzer analyzer;
  analyzer.Analyze(samples, magnitudes);
  return true;
}

}  // namespace tavio
