#pragma once
// The user's own equalizer presets: named curves of all fifteen bands, kept
// in EQ.ini, section "用户预设", as "数量" (how many) and the keys "1" to
// that number, each "name|p1,p2,...,p15". An entry that does not read as a
// name and fifteen positions is skipped; positions are clamped to 0-300.
// Window-free.

#include <string>
#include <string_view>
#include <vector>

#include "effects/EqualizerBands.h"

namespace tavio {

class ConfigStore;

inline constexpr std::string_view kUserPresetSection = "用户预设";
inline constexpr std::size_t kMaxPresetNameBytes = 60;

struct UserPreset {
  std::string name;
  BandPositions positions;
};

// The name a built-in preset has in the preset box: its caption without "音效：".
std::string_view PresetName(const MiddleBandPreset& preset);

enum class PresetSave {
  kSaved,        // a new preset, listed last
  kReplaced,     // a preset of that name had another curve
  kInvalidName,  // empty once trimmed, too long, or with a line break
  kBuiltInName,  // a built-in preset, or the box's heading "预设", has that name
};

class UserPresets {
 public:
  explicit UserPresets(ConfigStore& config) : config_(config) {}

  std::vector<UserPreset> Load() const;
  // Keeps positions under the trimmed name, in one write of the section.
  PresetSave Save(std::string_view name, const BandPositions& positions);
  // False when no preset has that name.
  bool Remove(std::string_view name);

 private:
  void Store(const std::vector<UserPreset>& presets, std::size_t previousCount);

  ConfigStore& config_;
};

}  // namespace tavio
