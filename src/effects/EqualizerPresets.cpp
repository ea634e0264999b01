/*
 * Reads, checks and rewrites the user's equalizer presets in one section of EQ.ini. Load walks the
 * keys 1 to the stored count through ParsePreset and drops unreadable entries and repeated names.
 * Save and Remove each start from Load, change the list in memory and hand it to Store, which
 * writes the count and every numbered key in one WriteSettings call. Names already used by a
 * built-in preset or by the box heading are refused, so a user preset never shadows one.
 */
#include "effects/EqualizerPresets.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "config/ConfigStore.h"

namespace tavio {
namespace {

constexpr std::string_view kCountKey = "数量";
constexpr std::string_view kHeading = "预设";

// Strips spaces and tabs only; other whitespace stays. Once a non-blank character is found,
// find_last_not_of cannot fail, so "  Rock\t" gives "Rock".
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "name|p1,...,p15"; the last "|" ends the name, so a name may hold one.
std::optional<UserPreset> ParsePreset(std::string_view text) {
  const auto bar = text.rfind('|');
  // No bar, or a bar in first place (an empty name), means the entry is not a preset.
  if (bar == std::string_view::npos || bar == 0) return std::nullopt;
  UserPreset preset{std::string(text.substr(0, bar)), {}};
  std::string_view rest = text.substr(bar + 1);
  for (int band = 0; band < kEqualizerBands; ++band) {
    const auto comma = rest.find(',');
    const std::string_view field = rest.substr(0, comma);
    // A comma must be missing exactly at the fifteenth field, so fourteen fields, or a sixteenth
    // after another comma, both reject the entry.
    if ((comma == std::string_view::npos) != (band == kEqualizerBands - 1)) return std::nullopt;
    int position = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), position);
    // The whole field must be a number, so an empty field, a space or "12x" rejects the entry; a
    // negative number parses and is clamped to 0 below.
    if (error != std::errc() || end != field.data() + field.size()) return std::nullopt;
    preset.positions[band] = std::clamp(position, 0, kBandMaximum);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
  return preset;
}

// Writes the form ParsePreset reads, so a saved preset loads back unchanged.
std::string Serialize(const UserPreset& preset) {
  std::string text = preset.name + "|";
  for (int band = 0; band < kEqualizerBands; ++band) {
    if (band > 0) text += ',';
    text += std::to_string(preset.positions[band]);
  }
  return text;
}

bool IsBuiltInName(std::string_view name) {
  // The heading is the preset box's first entry, so a user preset with that name could not be told
  // apart from it.
  if (name == kHeading) return true;
  return std::ranges::any_of(BuiltInPresets(), [name](const MiddleBandPreset& p) { return PresetName(p) == name; });
}

}  // namespace

std::string_view PresetName(const MiddleBandPreset& preset) {
  std::string_view name = preset.caption;
  if (name.starts_with(kPresetCaptionPrefix)) name.remove_prefix(kPresetCaptionPrefix.size());
  return name;
}

std::vector<UserPreset> UserPresets::Load() const {
  std::vector<UserPreset> presets;
  // A missing or huge count is held to 0-1000, which bounds the loop for a hand-edited file.
  const int count = std::clamp(config_.ReadIntSetting(kEqIni, kUserPresetSection, kCountKey), 0, 1000);
  for (int i = 1; i <= count; ++i) {
    std::optional<UserPreset> preset = ParsePreset(config_.ReadSetting(kEqIni, kUserPresetSection, std::to_string(i)));
    // An unreadable entry is skipped and later keys still load, so the list can be shorter than
    // the count.
    if (!preset) continue;
    // A name seen twice (a file edited by hand) keeps its first curve.
    if (std::ranges::any_of(presets, [&](const UserPreset& p) { return p.name == preset->name; })) continue;
    presets.push_back(*std::move(preset));
  }
  return presets;
}

PresetSave UserPresets::Save(std::string_view name, const BandPositions& positions) {
  name = Trimmed(name);
  // The limit counts bytes of the UTF-8 text, so it admits fewer Chinese characters than Latin
  // ones; a line break would split the ini line.
  if (name.empty() || name.size() > kMaxPresetNameBytes || name.find_first_of("\r\n") != std::string_view::npos) {
    return PresetSave::kInvalidName;
  }
  // Checked before Load, so a refused name never touches the file.
  if (IsBuiltInName(name)) return PresetSave::kBuiltInName;
  std::vector<UserPreset> presets = Load();
  const std::size_t previousCount = presets.size();
  BandPositions clamped = positions;
  for (int& position : clamped) position = std::clamp(position, 0, kBandMaximum);
  const auto same = std::ranges::find(presets, name, &UserPreset::name);
  // A replaced preset keeps its place in the list; a new one goes last.
  const PresetSave result = same == presets.end() ? PresetSave::kSaved : PresetSave::kReplaced;
  if (same == presets.end()) {
    presets.push_back({std::string(name), clamped});
  } else {
    same->positions = clamped;
  }
  Store(presets, previousCount);
  return result;
}

bool UserPresets::Remove(std::string_view name) {
  std::vector<UserPreset> presets = Load();
  // Removing a preset leaves the old last key behind, which Store empties because previousCount is
  // larger than the new size.
  const std::size_t previousCount = presets.size();
  if (std::erase_if(presets, [name](const UserPreset& p) { return p.name == name; }) == 0) return false;
  Store(presets, previousCount);
  return true;
}

// One write: the count and every entry, and keys left over from a longer list emptied.
void UserPresets::Store(const std::vector<UserPreset>& presets, std::size_t previousCount) {
  std::vector<std::string> keys;
  std::vector<std::string> texts;
  // Example: five stored, now four. Keys 1-4 get entries, key 5 is written empty, and the count
  // becomes 4.
  const std::size_t written = std::max(presets.size(), previousCount);
  // Both vectors are reserved for every push, so no push reallocates and moves a string that an
  // earlier setting was made from; texts needs one extra slot for the count.
  keys.reserve(written);
  texts.reserve(written + 1);
  std::vector<ConfigStore::Setting> settings;
  texts.push_back(std::to_string(presets.size()));
  settings.push_back({kUserPresetSection, kCountKey, texts.back()});
  for (std::size_t i = 0; i < written; ++i) {
    keys.push_back(std::to_string(i + 1));
    texts.push_back(i < presets.size() ? Serialize(presets[i]) : std::string());
    settings.push_back({kUserPresetSection, keys.back(), texts.back()});
  }
  config_.WriteSettings(kEqIni, settings);
}

}  // namespace tavio
