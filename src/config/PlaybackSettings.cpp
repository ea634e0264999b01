/*
 * Reads and writes the gapless and ReplayGain settings in the playback section of kConfigIni
 * through a ConfigStore, turning stored text into typed values and back. Every reader goes through
 * Stored, which swaps in a key's default text when the read comes back empty, so parsing sees
 * either the stored text or the default. The preamps are clamped to ±kMaxPreampDecibels both when
 * read and when written, and any other text that cannot be read falls back to a default.
 */
#include "config/PlaybackSettings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "base/DecimalText.h"

namespace tavio {
namespace {

// An empty read counts as absent, whether the key is missing or holds nothing.
std::string Stored(const ConfigStore& settings, std::string_view key, std::string_view absent) {
  std::string text = settings.ReadSetting(kConfigIni, kPlaybackSection, key);
  return text.empty() ? std::string(absent) : text;
}

bool ReadSwitch(const ConfigStore& settings, std::string_view key, std::string_view absent) {
  // Only the exact text "真" is on; "假" and any other text read as off.
  return Stored(settings, key, absent) == "真";
}

double ReadPreamp(const ConfigStore& settings, std::string_view key) {
  const std::optional<double> decibels = ParseDecimal(Stored(settings, key, kPreampDefaultText));
  // Unreadable text gives 0 dB; a stored 20 is held to 15 and -40 to -15.
  return decibels ? std::clamp<double>(*decibels, -kMaxPreampDecibels, kMaxPreampDecibels) : 0;
}

ReplayGainMode ReadMode(const ConfigStore& settings) {
  const std::string text = Stored(settings, kReplayGainModeKey, kReplayGainModeDefaultText);
  for (ReplayGainMode mode : {ReplayGainMode::Off, ReplayGainMode::Track, ReplayGainMode::Album}) {
    if (text == std::to_string(static_cast<int>(mode))) return mode;
  }
  // Text other than "0", "1" or "2", such as "3", gives the struct's default mode, Track.
  return ReplayGainSettings{}.mode;
}

std::string_view SwitchText(bool on) { return on ? "真" : "假"; }

std::string PreampText(double decibels) {
  return ShortDecimal(std::clamp<double>(decibels, -kMaxPreampDecibels, kMaxPreampDecibels), 1);
}

}  // namespace

bool ReadGapless(const ConfigStore& settings) { return ReadSwitch(settings, kGaplessKey, kGaplessDefaultText); }

void WriteGapless(ConfigStore& settings, bool gapless) {
  settings.WriteSetting(kConfigIni, kPlaybackSection, kGaplessKey, SwitchText(gapless));
}

ReplayGainSettings ReadReplayGainSettings(const ConfigStore& settings) {
  return {
      .mode = ReadMode(settings),
      .preampTagged = ReadPreamp(settings, kPreampTaggedKey),
      .preampUntagged = ReadPreamp(settings, kPreampUntaggedKey),
      .preventClipping = ReadSwitch(settings, kPreventClippingKey, kPreventClippingDefaultText),
  };
}

void WriteReplayGainSettings(ConfigStore& settings, const ReplayGainSettings& replayGain) {
  const std::string mode = std::to_string(static_cast<int>(replayGain.mode));
  const std::string tagged = PreampText(replayGain.preampTagged);
  // The texts are kept in named locals so they stay alive through the WriteSettings call below.
  const std::string untagged = PreampText(replayGain.preampUntagged);
  const std::array<ConfigStore::Setting, 4> writes{{
      {kPlaybackSection, kReplayGainModeKey, mode},
      {kPlaybackSection, kPreampTaggedKey, tagged},
      {kPlaybackSection, kPreampUntaggedKey, untagged},
      {kPlaybackSection, kPreventClippingKey, SwitchText(replayGain.preventClipping)},
  }};
  settings.WriteSettings(kConfigIni, writes);
}

}  // namespace tavio
