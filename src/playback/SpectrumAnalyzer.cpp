#include "playback/SpectrumAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavio {

SpectrumAnalyzer::SpectrumAnalyzer() {
  AVTXContext* context = nullptr;
  const float scale = 1.0f;
  if (av_tx_init(&context, &run_, AV_TX_FLOAT_RDFT, 0, kSize, &scale, 0) == 0) transform_.reset(context);
  for (std::size_t i = 0; i < kSize; ++i) {
    window_[i] = static_cast<float>(0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kSize));
  }
}

void SpectrumAnalyzer::Analyze(std::span<const float, kSize> samples, std::span<float> magnitudes) {
  const std::size_t count = std::min(kBins, magnitudes.size());
  if (!transform_) {
    std::fill_n(magnitudes.begin(), count, 0.0f);
    return;
  }
  for (std::size_t i = 0; i < kSize; ++i) input_[i] = samples[i] * window_[i];
  run_(transform_.get(), output_.data(), input_.data(), sizeof(float));
  // A sine of amplitude A on a bin gives |X| = A * N / 4 through a Hann
  // window (N/2 for the sine, halved by the window's mean).
  constexpr float kNormal = 4.0f / kSize;
  for (std::size_t k = 0; k < count; ++k) magnitudes[k] = std::abs(output_[k]) * kNormal;
}

}  // namespace tavio
