#pragma once
// A sine whose frequency rises linearly from one value to another: across the
// spectrum view it draws one bar moving from left to right.

#include <cmath>
#include <numbers>
#include <vector>

namespace tavio::test {

// Interleaved stereo float samples at rate.
inline std::vector<float> ToneSweep(double seconds, double fromHz, double toHz, double amplitude, int rate = 44100) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  const double slope = (toHz - fromHz) / seconds;
  std::vector<float> samples(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / rate;
    const auto v = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * (fromHz * t + slope * t * t / 2)));
    samples[2 * i] = samples[2 * i + 1] = v;
  }
  return samples;
}

}  // namespace tavio::test
