/*
 * Keeps the band positions and the on/off switch in step across EqualizerEffects, the playing
 * stream and EQ.ini. Positions are clamped to 0-kBandMaximum and turned into whole gains stored in
 * effects. ApplyAll then sends either those gains or 0 dB to every band of the engine, so
 * switching off keeps the gains for switching on again.
 */
#include "effects/EqualizerState.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "effects/EqualizerEffects.h"

namespace tavio {

bool HasEqualizerSettings(const ConfigStore& config) {
  std::error_code error;
  // The error_code overload reports an unreadable path as false instead of throwing.
  return std::filesystem::exists(config.runDirectory().Resolve(kEqIni), error);
}

EqualizerState::EqualizerState(ConfigStore& config, PlaybackEngine& engine, EqualizerEffects& effects)
    : config_(config), engine_(engine), effects_(effects) {
  // The flat value stays when EQ.ini is missing, because LoadPositions then returns early.
  positions_.fill(kFlatPosition);
  LoadPositions();
  // Only the flag is set here; no ApplyBand call reaches the engine.
  effects_.SetSwitchedOn(SwitchedOnInSettings());
}

void EqualizerState::LoadPositions() {
  if (!HasEqualizerSettings(config_)) return;
  for (int band = 1; band <= kEqualizerBands; ++band) {
    const int stored = config_.ReadIntSetting(kEqIni, kEqualizerSection, kBands[band - 1].key);
    positions_[band - 1] = std::clamp(stored, 0, kBandMaximum);
    effects_.SetGain(band, WholeGain(GainOfPosition(positions_[band - 1])));
  }
}

bool EqualizerState::SwitchedOnInSettings() const {
  return config_.ReadSetting(kEqIni, kEqualizerSection, kSwitchKey) == kSwitchedOffCaption;
}

bool EqualizerState::SwitchedOn() const { return effects_.SwitchedOn(); }

void EqualizerState::MoveBand(int band, int position) {
  // Bands are 1-based up to kEqualizerBands; anything else is ignored rather than indexing outside
  // positions_.
  if (band < 1 || band > kEqualizerBands) return;
  positions_[band - 1] = std::clamp(position, 0, kBandMaximum);
  const int gain = WholeGain(GainOfPosition(positions_[band - 1]));
  effects_.SetGain(band, gain);
  // Disabled sliders cannot move while off; a flat stream stays flat regardless.
  if (effects_.SwitchedOn()) effects_.ApplyBand(engine_, band, gain);
}

void EqualizerState::SwitchEqualizerOn() {
  effects_.SetSwitchedOn(true);
  ApplyAll(true);
  WriteSwitch();
}

void EqualizerState::SwitchEqualizerOff() {
  effects_.SetSwitchedOn(false);
  ApplyAll(false);
  WriteSwitch();
}

void EqualizerState::ApplyPositions(const BandPositions& positions) {
  for (int band = 1; band <= kEqualizerBands; ++band) {
    positions_[band - 1] = std::clamp(positions[band - 1], 0, kBandMaximum);
    effects_.SetGain(band, WholeGain(GainOfPosition(positions_[band - 1])));
  }
  // The keys are written whatever the switch, while the stream gets the gains only when on; when
  // off it gets 0 dB again.
  ApplyAll(effects_.SwitchedOn());
  std::vector<ConfigStore::Setting> settings;
  std::vector<std::string> texts;
  // Reserved so that no push moves a string an earlier setting was built from.
  texts.reserve(kEqualizerBands);
  for (int band = 1; band <= kEqualizerBands; ++band) {
    texts.push_back(std::to_string(positions_[band - 1]));
    settings.push_back({kEqualizerSection, kBands[band - 1].key, texts.back()});
  }
  config_.WriteSettings(kEqIni, settings);
}

void EqualizerState::Reset() {
  positions_.fill(kFlatPosition);
  // The gains are set to 0 directly; since all are 0, ApplyAll(false) sends the same values the
  // gains would.
  for (int band = 1; band <= kEqualizerBands; ++band) effects_.SetGain(band, 0);
  ApplyAll(false);
  // One file write: the fifteen keys in band order, then the switch.
  const std::string flat = std::to_string(kFlatPosition);
  std::vector<ConfigStore::Setting> settings;
  for (const EqualizerBand& band : kBands) settings.push_back({kEqualizerSection, band.key, flat});
  // The switch itself is not changed, only rewritten to match effects, so a reset while off stays
  // off.
  settings.push_back({kEqualizerSection, kSwitchKey, SwitchCaptionToStore()});
  config_.WriteSettings(kEqIni, settings);
}

void EqualizerState::ApplyAll(bool withGains) {
  for (int band = 1; band <= kEqualizerBands; ++band) {
    // Off sends 0 dB but leaves Gains() as they are, which is what lets SwitchEqualizerOn restore
    // them.
    effects_.ApplyBand(engine_, band, withGains ? effects_.Gains()[band - 1] : 0);
  }
}

std::string_view EqualizerState::SwitchCaptionToStore() const {
  // When on it stores the off caption, and when off the on caption: the caption the window would
  // switch to next.
  return effects_.SwitchedOn() ? kSwitchedOffCaption : kSwitchedOnCaption;
}

void EqualizerState::WriteSwitch() {
  config_.WriteSetting(kEqIni, kEqualizerSection, kSwitchKey, SwitchCaptionToStore());
}

}  // namespace tavio
