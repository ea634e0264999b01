/*
 * Holds the six built-in presets of bands 7 to 12, expands them to full fifteen-band curves, maps
 * slider positions to decibels and names the preset a curve matches.
 */
#include "effects/EqualizerBands.h"

#include <algorithm>

namespace tavio {
namespace {

constexpr std::array<MiddleBandPreset, 6> kPresets{{
    {"音效：默认", {150, 150, 150, 150, 150, 150}},
    {"音效：古典", {108, 213, 179, 182, 142, 173}},
    {"音效：摇滚", {191, 83, 155, 92, 207, 117}},
    {"音效：流行", {126, 173, 132, 108, 126, 89}},
    {"音效：金属", {136, 188, 123, 105, 83, 108}},
    {"音效：重低音", {160, 228, 216, 272, 213, 157}},
}};
constexpr std::size_t kFirstPresetBand = 6;  // index of band 7

}  // namespace

std::span<const MiddleBandPreset> BuiltInPresets() { return kPresets; }

BandPositions PositionsOf(const MiddleBandPreset& preset) {
  BandPositions positions;
  positions.fill(kFlatPosition);
  std::ranges::copy(preset.positions, positions.begin() + kFirstPresetBand);
  return positions;
}

float GainOfPosition(int position) {
  // Whole numbers until the one division, so positions on a 10 step give exact gains.
  const int fromMiddle = kFlatPosition - std::clamp(position, 0, kBandMaximum);
  // Position 120: 30 * 15 = 450, then / 150 = 3.0 dB; position 305 is clamped to 300 and gives
  // -15.
  return static_cast<float>(fromMiddle * 15) / static_cast<float>(kFlatPosition);
}

// The cast truncates, so 2.5 gives 2 and -2.5 gives -2.
int WholeGain(float gain) { return static_cast<int>(gain); }

std::string_view DetectPreset(std::span<const int, kEqualizerBands> positions) {
  // Only bands 7 to 12 count, so a curve whose middle bands are all 150 is "音效：默认" whatever its
  // outer bands hold.
  const auto middle = positions.subspan(kFirstPresetBand, 6);
  for (const MiddleBandPreset& preset : kPresets) {
    if (std::equal(middle.begin(), middle.end(), preset.positions.begin())) return preset.caption;
  }
  return "音效：自定义";
}

}  // namespace tavio
