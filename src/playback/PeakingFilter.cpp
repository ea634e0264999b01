/*
 * Applies one peaking-equalizer band as a two-pole, two-zero filter on interleaved stereo.
 * SetParameters computes the coefficients, and each channel keeps its own input and output history
 * across Process calls.
 */
#include "playback/PeakingFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavio {

bool AreValidEqualizerParameters(const EqualizerParameters& p) {
  return p.centre > 0 && std::isfinite(p.centre) && p.bandwidth >= 1 && p.bandwidth <= 36 && p.gain >= -15 &&
         p.gain <= 15;
}

void PeakingFilter::SetParameters(const EqualizerParameters& p) {
  identity_ = p.gain == 0;
  if (identity_) return;
  // Kept below half the sample rate: at 48000 Hz the centre tops out at 23520 Hz.
  const double centre = std::min<double>(p.centre, 0.49 * sampleRate_);
  // Twelve semitones of bandwidth make one octave; a gain of 6 dB gives a = 10^(6/40), about 1.41.
  const double octaves = p.bandwidth / 12.0;
  const double a = std::pow(10.0, p.gain / 40.0);
  const double w0 = 2 * std::numbers::pi * centre / sampleRate_;
  const double alpha = std::sin(w0) * std::sinh(std::numbers::ln2 / 2 * octaves * w0 / std::sin(w0));
  const double a0 = 1 + alpha / a;
  // Every coefficient is divided by a0, so Process needs no division.
  coefficients_ = {static_cast<float>((1 + alpha * a) / a0), static_cast<float>(-2 * std::cos(w0) / a0),
                   static_cast<float>((1 - alpha * a) / a0), static_cast<float>(-2 * std::cos(w0) / a0),
                   static_cast<float>((1 - alpha / a) / a0)};
}

void PeakingFilter::Process(std::span<float> stereo) {
  const std::size_t frames = stereo.size() / 2;
  if (frames == 0) return;
  if (identity_) {
    // Keep the history current so a later boost starts from the real signal.
    for (int c = 0; c < 2; ++c) {
      // With a single frame, the older input is the previous newest one.
      x2_[c] = frames >= 2 ? stereo[(frames - 2) * 2 + c] : x1_[c];
      x1_[c] = stereo[(frames - 1) * 2 + c];
      // Output equals input while the band is flat, so the output history copies the input
      // history.
      y2_[c] = x2_[c];
      y1_[c] = x1_[c];
    }
    return;
  }
  const Coefficients k = coefficients_;
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < 2; ++c) {
      float& sample = stereo[i * 2 + c];
      const float x = sample;
      const float y = k.b0 * x + k.b1 * x1_[c] + k.b2 * x2_[c] - k.a1 * y1_[c] - k.a2 * y2_[c];
      x2_[c] = x1_[c];
      x1_[c] = x;
      y2_[c] = y1_[c];
      y1_[c] = y;
      sample = y;
    }
  }
}

}  // namespace tavio
