#pragma once
// The parametric-equalizer effect: one peaking biquad (the audio-EQ cookbook
// form) on interleaved stereo float.
//
// Parameter changes take effect on the playing audio without clicks: the
// coefficients glide to the new ones over kGlideFrames frames. With a gain of
// 0 dB the filter is the identity and costs almost nothing.

#include <array>
#include <span>

namespace tavio {

struct EqualizerParameters {
  float centre = 100.0f;     // Hz
  float bandwidth = 12.0f;   // semitones, from centre to the band edges at half the gain in dB
  float gain = 0.0f;         // dB, -15 to +15
};

// False for parameters outside what the effect accepts: a centre that is not
// a positive number, bandwidth outside 1 to 36 semitones, gain outside -15 to
// +15 dB (or any NaN).
bool AreValidEqualizerParameters(const EqualizerParameters& parameters);

class PeakingFilter {
 public:
  static constexpr int kGlideFrames = 256;

  explicit PeakingFilter(int sampleRate) : sampleRate_(sampleRate) {}

  // Valid parameters only (see above). A centre at or above the Nyquist
  // limit is pulled just below it.
  void SetParameters(const EqualizerParameters& parameters);

  // Filters interleaved stereo samples in place.
  void Process(std::span<float> stereo);

 private:
  struct Coefficients {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  };
  Coefficients Design(const EqualizerParameters& parameters) const;

  int sampleRate_;
  Coefficients current_;
  Coefficients target_;
  int glideLeft_ = 0;     // frames until current_ reaches target_
  bool targetIsIdentity_ = true;
  bool identity_ = true;  // target_ is the identity and has been reached
  // Direct form I history per channel: the last two inputs and outputs.
  std::array<float, 2> x1_{}, x2_{}, y1_{}, y2_{};
};

}  // namespace tavio
