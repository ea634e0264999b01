#pragma once
// The parametric-equalizer effect: one peaking biquad (the audio-EQ cookbook
// form) on interleaved stereo float.
//
// The filter runs in direct form I, whose history holds plain input and
// output samples: new coefficients take over from the next sample without a
// step in the output, so parameters can change on the playing audio without
// clicks. With a gain of 0 dB the filter is the identity and costs almost
// nothing.

#include <array>
#include <span>

namespace tavio {

struct EqualizerParameters {
  float centre = 100.0f;     // Hz
  float bandwidth = 12.0f;   // semitones between the band edges (half the gain in dB)
  float gain = 0.0f;         // dB, -15 to +15
};

// False for parameters outside what the effect accepts: a centre that is not
// a positive number, bandwidth outside 1 to 36 semitones, gain outside -15 to
// +15 dB (or any NaN).
bool AreValidEqualizerParameters(const EqualizerParameters& parameters);

class PeakingFilter {
 public:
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

  int sampleRate_;
  Coefficients coefficients_;
  bool identity_ = true;  // 0 dB: the samples pass unchanged
  // Direct form I history per channel: the last two inputs and outputs.
  std::array<float, 2> x1_{}, x2_{}, y1_{}, y2_{};
};

}  // namespace tavio
