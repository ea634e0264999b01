#pragma once
// The fifteen bands of the equalizer, the gain a slider position stands for,
// and the named presets the middle bands can match.

#include <array>
#include <span>
#include <string_view>

namespace tavio {

inline constexpr int kEqualizerBands = 15;

struct EqualizerBand {
  std::string_view slider;  // the window's slider control
  std::string_view label;   // the label under it that shows the position
  std::string_view key;     // its key in EQ.ini, section "均衡器"
  float centre;             // Hz
};

inline constexpr std::array<EqualizerBand, kEqualizerBands> kBands{{
    {"滑块条3", "标签10", "20", 20},
    {"滑块条4", "标签11", "32", 32},
    {"滑块条5", "标签12", "50", 50},
    {"滑块条6", "标签13", "64", 64},
    {"滑块条7", "标签14", "80", 80},
    {"滑块条8", "标签15", "100", 100},
    {"滑块条9", "标签17", "125", 125},
    {"滑块条10", "标签29", "250", 250},
    {"滑块条11", "标签30", "500", 500},
    {"滑块条12", "标签31", "1K", 1000},
    {"滑块条13", "标签32", "2K", 2000},
    {"滑块条14", "标签33", "4K", 4000},
    {"滑块条15", "标签34", "5K", 5000},
    {"滑块条16", "标签35", "8K", 8000},
    {"滑块条17", "标签36", "10K", 10000},
}};

// Band sliders run from 0 (top, +15 dB) to 300 (bottom, -15 dB).
inline constexpr int kBandMaximum = 300;
inline constexpr int kFlatPosition = kBandMaximum / 2;
inline constexpr float kBandwidthSemitones = 30;

// Section of EQ.ini that holds the band positions, "系统音量" and "状态".
inline constexpr std::string_view kEqualizerSection = "均衡器";

// The gain in dB a position stands for: (150 - position) / 10, so 0 is +15,
// 150 is 0 and 300 is -15. Positions outside the range are clamped first.
float GainOfPosition(int position);
// The whole-number gain the effect is given: cut towards zero.
int WholeGain(float gain);

using BandPositions = std::array<int, kEqualizerBands>;

// A built-in preset: its caption ("音效：古典") and the positions of bands 7
// to 12 (125 Hz to 4 kHz); the other bands are flat.
struct MiddleBandPreset {
  std::string_view caption;
  std::array<int, 6> positions;
};
inline constexpr std::string_view kPresetCaptionPrefix = "音效：";
std::span<const MiddleBandPreset> BuiltInPresets();
// All fifteen positions of a built-in preset.
BandPositions PositionsOf(const MiddleBandPreset& preset);

// The caption naming the first preset whose positions of bands 7 to 12
// equal the given ones; "音效：自定义" when none does.
std::string_view DetectPreset(std::span<const int, kEqualizerBands> positions);

}  // namespace tavio
