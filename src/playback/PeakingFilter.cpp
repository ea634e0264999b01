#include "playback/PeakingFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tavio {

bool AreValidEqualizerParameters(const EqualizerParameters& p) {
  return p.centre > 0 && std::isfinite(p.centre) && p.bandwidth >= 1 && p.bandwidth <= 36 && p.gain >= -15 &&
         p.gain <= 15;
}

PeakingFilter::Coefficients PeakingFilter::Design(const EqualizerParameters& p) const {
  if (p.gain == 0) return {};
  const double centre = std::min<double>(p.centre, 0.49 * sampleRate_);
  const double octaves = p.bandwidth / 12.0;
  const double a = std::pow(10.0, p.gain / 40.0);
  const double w0 = 2 * std::numbers::pi * centre / sampleRate_;
  const double alpha = std::sin(w0) * std::sinh(std::numbers::ln2 / 2 * octaves * w0 / std::sin(w0));
  const double a0 = 1 + alpha / a;
  return {static_cast<float>((1 + alpha * a) / a0), static_cast<float>(-2 * std::cos(w0) / a0),
          static_cast<float>((1 - alpha * a) / a0), static_cast<float>(-2 * std::cos(w0) / a0),
          static_cast<float>((1 - alpha / a) / a0)};
}

void PeakingFilter::SetParameters(const EqualizerParameters& parameters) {
  target_ = Design(parameters);
  targetIsIdentity_ = parameters.gain == 0;
  glideLeft_ = kGlideFrames;
  identity_ = false;
}

void PeakingFilter::Process(std::span<float> stereo) {
  const std::size_t frames = stereo.size() / 2;
  for (std::size_t i = 0; i < frames; ++i) {
    if (glideLeft_ > 0) {
      // Move a step of the remaining way, reaching the target exactly at 0.
      const float step = 1.0f / static_cast<float>(glideLeft_--);
      current_.b0 += (target_.b0 - current_.b0) * step;
      current_.b1 += (target_.b1 - current_.b1) * step;
      current_.b2 += (target_.b2 - current_.b2) * step;
      current_.a1 += (target_.a1 - current_.a1) * step;
      current_.a2 += (target_.a2 - current_.a2) * step;
      if (glideLeft_ == 0) {
        current_ = target_;
        identity_ = targetIsIdentity_;
      }
    }
    if (identity_) {
      // Keep the history current so a later change starts without a step.
      const std::size_t last = frames - 1;
      for (int c = 0; c < 2; ++c) {
        x2_[c] = frames - i >= 2 ? stereo[(last - 1) * 2 + c] : x1_[c];
        x1_[c] = stereo[last * 2 + c];
        y2_[c] = x2_[c];
        y1_[c] = x1_[c];
      }
      return;
    }
    for (int c = 0; c < 2; ++c) {
      float& sample = stereo[i * 2 + c];
      const float x = sample;
      const float y = current_.b0 * x + current_.b1 * x1_[c] + current_.b2 * x2_[c] - current_.a1 * y1_[c] -
                      current_.a2 * y2_[c];
      x2_[c] = x1_[c];
      x1_[c] = x;
      y2_[c] = y1_[c];
      y1_[c] = y;
      sample = y;
    }
  }
}

}  // namespace tavio
