#pragma once
// What the settings window edits: every field with its key, in the order its
// "确认" writes them, the ranges its numeric boxes are held to, and the keys
// and values of its five reset buttons. Window-free, so the rules are tested
// without a window.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/ConfigStore.h"

namespace tavio {

enum class FieldForm {
  kCheck,      // a check box stored as "真" / "假"
  kTrayCheck,  // the tray check box: checked is "0", unchecked "2"
  kText,       // an edit box stored as typed (the font name)
  kNumber,     // an edit box held to [minimum, maximum] on "确认"
  kColor,      // a colour picker holding a stored 0x00BBGGRR value
  kChoice,     // a drop-down list stored as the number of its item, minimum to maximum
  kDecimal,    // an edit box held to [minimum, maximum] with one decimal on "确认"
};

struct SettingsField {
  std::string_view file;
  std::string_view section;
  std::string_view key;
  FieldForm form;
  int minimum = 0;
  int maximum = 0;
  std::string_view absent = {};  // what the field shows while its key is not stored
};

// The main window's height: the most "粘合像素" can leave visible.
inline constexpr int kSnapPixelsLimit = 688;

// Every field, in the order "确认" writes them. "粘合像素" is written only
// while "粘合" is checked.
std::span<const SettingsField> SettingsFields();
const SettingsField* FindSettingsField(std::string_view key);

// The text a numeric box commits: its value clamped to the range, as decimal.
// Nothing when the box holds no number (empty, letters, a sign alone), so the
// stored value stays.
std::optional<std::string> ClampedNumber(std::string_view text, int minimum, int maximum);
// The same for a box of decimals: "2.54" commits "2.5", "7" commits "7".
std::optional<std::string> ClampedDecimal(std::string_view text, int minimum, int maximum);

enum class SettingsReset {
  kSpectrumColors,  // "恢复到默认设置" of "频谱显示颜色设置："
  kOtherColors,     // "恢复到默认设置" of "其它颜色相关："
  kListColors,      // "列表颜色恢复到默认"
  kBandColors,      // "恢复界面颜色到默认"
  kLyricsColors,    // "恢复歌词颜色到默认"
};

struct ResetWrite {
  std::string_view file;
  std::vector<ConfigStore::Setting> settings;  // in the order they are written
  std::string_view message;                    // the notice shown afterwards
};

// A reset button's keys with their first-start values.
ResetWrite ResetValues(SettingsReset reset);

}  // namespace tavio
