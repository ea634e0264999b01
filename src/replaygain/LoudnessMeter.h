#pragma once
// Loudness and true peak of decoded sound by EBU R128 (libebur128), and the
// ReplayGain 2.0 values that follow from them.

#include <ebur128.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tavio {

// The ReplayGain 2.0 reference level: a gain brings the sound to it.
inline constexpr double kReplayGainReferenceLufs = -18;

// Measures one stream of interleaved stereo float samples at one rate.
// Not thread-safe; one meter per stream.
class LoudnessMeter {
 public:
  // Nothing when the library cannot measure at the rate (or has no memory).
  static std::unique_ptr<LoudnessMeter> Create(int sampleRate);
  ~LoudnessMeter();
  LoudnessMeter(const LoudnessMeter&) = delete;
  LoudnessMeter& operator=(const LoudnessMeter&) = delete;

  // Adds samples (left, right, left, ...); an odd last sample is ignored.
  void Add(std::span<const float> stereo);

  // Integrated loudness in LUFS; nothing for sound below the absolute gate
  // (silence) or no sound at all.
  std::optional<double> Loudness() const;
  // The highest true peak of both channels, linear (1.0 is full scale).
  double TruePeak() const;

 private:
  explicit LoudnessMeter(ebur128_state* state) : state_(state) {}
  friend std::optional<double> AlbumLoudness(std::span<const LoudnessMeter* const> meters);

  ebur128_state* state_;  // owned
};

// The integrated loudness of all the meters' sound together, as if played one
// after the other; nothing when it is all below the gate.
std::optional<double> AlbumLoudness(std::span<const LoudnessMeter* const> meters);

// The ReplayGain 2.0 gain of a loudness, in dB.
inline double ReplayGainOfLoudness(double lufs) { return kReplayGainReferenceLufs - lufs; }

}  // namespace tavio
