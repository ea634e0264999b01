#pragma once
// The 512-sample FFT behind the spectrum view: Hann window, 256 magnitudes
// for bins 0 to 255, scaled so a full-scale sine on a bin reads 1.0.
// One analyzer per thread; it keeps its work buffers between calls.

#include <array>
#include <complex>
#include <span>

#include "playback/FfmpegHandles.h"

namespace tavio {

class SpectrumAnalyzer {
 public:
  static constexpr std::size_t kSize = 512;
  static constexpr std::size_t kBins = kSize / 2;

  SpectrumAnalyzer();
  // Magnitudes of the kSize samples; writes min(kBins, magnitudes.size()).
  void Analyze(std::span<const float, kSize> samples, std::span<float> magnitudes);

 private:
  ffmpeg::TxPtr transform_;
  av_tx_fn run_ = nullptr;
  std::array<float, kSize> window_{};
  alignas(64) std::array<float, kSize> input_{};
  alignas(64) std::array<std::complex<float>, kBins + 1> output_{};
};

}  // namespace tavio
