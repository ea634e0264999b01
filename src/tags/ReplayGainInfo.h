#pragma once
// The loudness values a file's tags carry for volume normalisation.

#include <optional>

namespace tavio {

// Gains are in dB relative to the ReplayGain reference level (-18 LUFS);
// peaks are linear sample values, 1.0 being full scale. An absent value is
// one no tag gave, or one whose text could not be read as a sane number.
struct ReplayGainInfo {
  std::optional<double> trackGain;
  std::optional<double> trackPeak;
  std::optional<double> albumGain;
  std::optional<double> albumPeak;

  bool HasGain() const { return trackGain || albumGain; }
  bool operator==(const ReplayGainInfo&) const = default;
};

}  // namespace tavio
