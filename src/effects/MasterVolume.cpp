/*
 * Converts between the sound server's volume scale and the slider's 0-100 percentage.
 */
#include "effects/MasterVolume.h"

#include <algorithm>

namespace tavio {

std::optional<int> MasterVolumePercent(std::uint64_t volume, std::uint64_t maximum) {
  if (maximum == 0) return std::nullopt;
  // Adding half the maximum rounds to the nearest whole: 32767 of 65535 gives 50.
  const std::uint64_t rounded = (volume * 100 + maximum / 2) / maximum;
  return static_cast<int>(std::min<std::uint64_t>(rounded, 100));
}

std::uint64_t MasterVolumeOfPercent(int percent, std::uint64_t maximum) {
  return maximum * static_cast<std::uint64_t>(std::clamp(percent, 0, 100)) / 100;
}

}  // namespace tavio
