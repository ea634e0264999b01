#pragma once
// The equalizer as the player keeps it for its whole run: the fifteen band
// positions, the gains they stand for, and the switch. The gains live in the
// current stream's EqualizerEffects, so every new stream starts with them
// while the switch is on. Window-free; the equalizer window shows and moves it.
//
// EQ.ini, section "均衡器": one key per band holding its slider position, and
// "状态" holding the caption the next opening of the window switches away
// from: kSwitchedOffCaption while the equalizer is on, kSwitchedOnCaption while off.

#include <array>
#include <string_view>

#include "effects/EqualizerBands.h"

namespace tavio {

class ConfigStore;
class EqualizerEffects;
class PlaybackEngine;

inline constexpr std::string_view kSwitchedOnCaption = "15段均衡器：(开)";
inline constexpr std::string_view kSwitchedOffCaption = "15段均衡器：(关)";
inline constexpr std::string_view kSwitchKey = "状态";

// Whether EQ.ini exists; without it the window keeps its controls' defaults.
bool HasEqualizerSettings(const ConfigStore& config);

class EqualizerState {
 public:
  // Loads the positions and the switch from EQ.ini (LoadPositions,
  // SwitchedOnInSettings) into effects, without touching any stream.
  EqualizerState(ConfigStore& config, PlaybackEngine& engine, EqualizerEffects& effects);
  EqualizerState(const EqualizerState&) = delete;
  EqualizerState& operator=(const EqualizerState&) = delete;

  // Reads every band's position from its key (missing text reads as 0;
  // values are clamped to 0-300) and sets the gains from them. Without an
  // EQ.ini the positions stay as they are, 150 at first.
  void LoadPositions();
  // What "状态" says: on only when it holds kSwitchedOffCaption.
  bool SwitchedOnInSettings() const;

  const std::array<int, kEqualizerBands>& Positions() const { return positions_; }
  bool SwitchedOn() const;

  // A band slider moved (band 1-15): its gain follows the position and is
  // applied to the playing stream while switched on. The band's key is the
  // caller's to write, so a drag need not write on every step.
  void MoveBand(int band, int position);

  // On: every band gets its gain; off: every band gets 0 dB, the gains are
  // kept for switching on again. Both write "状态".
  void SwitchEqualizerOn();
  void SwitchEqualizerOff();

  // Every band back to 150 (0 dB), applied to the playing stream, "150"
  // written to the fifteen keys in band order. The switch stays as it is and
  // "状态" is written to agree with it.
  void Reset();
  // Every band to the given positions (clamped), applied to the playing
  // stream while switched on, the fifteen keys written in one write.
  void ApplyPositions(const BandPositions& positions);

  // The caption naming the preset the positions match.
  std::string_view PresetCaption() const { return DetectPreset(positions_); }

 private:
  void ApplyAll(bool withGains);
  std::string_view SwitchCaptionToStore() const;
  void WriteSwitch();

  ConfigStore& config_;
  PlaybackEngine& engine_;
  EqualizerEffects& effects_;
  std::array<int, kEqualizerBands> positions_;
};

}  // namespace tavio
