/*
 * Wraps one libebur128 state per meter, set up for integrated loudness and true peak on two
 * channels. Add feeds whole frames into it, Loudness and TruePeak read it back, and AlbumLoudness
 * pools several meters' states in one library call. Audible turns a failed call or a gated result
 * into nothing.
 */
#include "replaygain/LoudnessMeter.h"

#include <algorithm>
#include <cmath>

namespace tavio {
namespace {

constexpr unsigned kChannels = 2;

// Shared by track and album loudness, so both treat a failed call and the infinite gated value
// alike.
std::optional<double> Audible(int status, double lufs) {
  // Below the absolute gate the library gives -HUGE_VAL.
  if (status != EBUR128_SUCCESS || !std::isfinite(lufs)) return std::nullopt;
  return lufs;
}

}  // namespace

std::unique_ptr<LoudnessMeter> LoudnessMeter::Create(int sampleRate) {
  if (sampleRate <= 0) return nullptr;
  ebur128_state* state =
      ebur128_init(kChannels, static_cast<unsigned long>(sampleRate), EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
  return state ? std::unique_ptr<LoudnessMeter>(new LoudnessMeter(state)) : nullptr;
}

LoudnessMeter::~LoudnessMeter() { ebur128_destroy(&state_); }

void LoudnessMeter::Add(std::span<const float> stereo) {
  // A span of 5 floats gives 2 frames; the library reads 4 of them and the fifth is dropped.
  const std::size_t frames = stereo.size() / kChannels;
  if (frames > 0) ebur128_add_frames_float(state_, stereo.data(), frames);
}

std::optional<double> LoudnessMeter::Loudness() const {
  double lufs = 0;
  const int status = ebur128_loudness_global(state_, &lufs);
  return Audible(status, lufs);
}

double LoudnessMeter::TruePeak() const {
  double peak = 0;
  for (unsigned channel = 0; channel < kChannels; ++channel) {
    double channelPeak = 0;
    // A channel whose query fails is skipped; if neither succeeds the peak stays 0.
    if (ebur128_true_peak(state_, channel, &channelPeak) == EBUR128_SUCCESS) peak = std::max(peak, channelPeak);
  }
  return peak;
}

std::optional<double> AlbumLoudness(std::span<const LoudnessMeter* const> meters) {
  std::vector<ebur128_state*> states;
  for (const LoudnessMeter* meter : meters) states.push_back(meter->state_);
  if (states.empty()) return std::nullopt;
  double lufs = 0;
  const int status = ebur128_loudness_global_multiple(states.data(), states.size(), &lufs);
  return Audible(status, lufs);
}

}  // namespace tavio
