/*
 * Turns tagged ReplayGain values into a linear factor: ChooseLevel picks the gain for the mode
 * together with a peak, and ReplayGainFactor adds the preamp, converts decibels to a factor and
 * caps it by that peak.
 */
#include "replaygain/ReplayGain.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tavio {
namespace {

struct Level {
  std::optional<double> gain;
  std::optional<double> peak;
};

// The gain of the preferred kind, else the other kind's, each with its own peak
// when it has one.
Level ChooseLevel(const ReplayGainInfo& info, ReplayGainMode mode) {
  const Level track{info.trackGain, info.trackPeak ? info.trackPeak : info.albumPeak};
  const Level album{info.albumGain, info.albumPeak ? info.albumPeak : info.trackPeak};
  const Level& preferred = mode == ReplayGainMode::Album ? album : track;
  const Level& other = mode == ReplayGainMode::Album ? track : album;
  return preferred.gain || !other.gain ? preferred : other;
}

}  // namespace

float ReplayGainFactor(const ReplayGainInfo& info, const ReplayGainSettings& settings) {
  if (settings.mode == ReplayGainMode::Off) return 1;
  const Level level = ChooseLevel(info, settings.mode);
  // A tag of -6 dB with a preamp of 0 gives 10^(-6/20), about 0.501.
  const double decibels = info.HasGain() ? *level.gain + settings.preampTagged : settings.preampUntagged;
  double factor = std::pow(10.0, decibels / 20);
  // A peak of 1.2 caps the factor at about 0.833; a zero or missing peak leaves it as it is.
  if (settings.preventClipping && level.peak && *level.peak > 0) factor = std::min(factor, 1 / *level.peak);
  return static_cast<float>(factor);
}

}  // namespace tavio
