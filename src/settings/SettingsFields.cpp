/*
 * Holds the settings window's field table, where each key comes with its config file, section,
 * form, range and an optional default text, and looks fields up by key. ClampedNumber and
 * ClampedDecimal turn typed text into stored text within a field's range, or refuse it.
 * ResetValues turns a reset group into the matching seed entries of EqSeed or ConfigSeed, ready to
 * write with its notice.
 */
#include "settings/SettingsFields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

#include "base/DecimalText.h"
#include "config/DefaultSettings.h"
#include "config/PlaybackSettings.h"

namespace tavio {
namespace {

using enum FieldForm;

// Section names shared by several rows of the table.
constexpr std::string_view kCore = "核心配置";
constexpr std::string_view kBands = "界面配置";
constexpr std::string_view kLyrics = "歌词配置";
constexpr std::string_view kList = "列表配置";
constexpr std::string_view kSpectrum = "频谱";
constexpr std::string_view kSnap = "靠边自动粘合";

// SettingsFields returns the rows in this order, and FindSettingsField returns the first row with
// a key, so a key repeated in another file or section would be hidden behind its earlier row.
constexpr std::array kFields{
    SettingsField{kConfigIni, kLyrics, "字体大小", kNumber, 6, 72},
    SettingsField{kConfigIni, kLyrics, "字体", kText},
    SettingsField{kAeroIni, "窗口Aero", "透明度", kNumber, -1, 255},
    SettingsField{kEqIni, kSpectrum, "主颜色", kColor},
    SettingsField{kEqIni, kSpectrum, "次颜色", kColor},
    SettingsField{kEqIni, kSpectrum, "主颜色透明度", kNumber, 0, 200},
    SettingsField{kEqIni, kSpectrum, "次颜色透明度", kNumber, 0, 200},
    SettingsField{kEqIni, kSpectrum, "播放速度", kNumber, 1, 99},
    SettingsField{kEqIni, kSpectrum, "频谱宽度", kNumber, 1, 9},
    SettingsField{kConfigIni, kSnap, "粘合", kCheck},
    SettingsField{kConfigIni, kSnap, "粘合像素", kNumber, 0, kSnapPixelsLimit, "5"},
    SettingsField{kConfigIni, kLyrics, "自动下载歌词", kCheck},
    SettingsField{kConfigIni, kLyrics, "获取歌手头像及专辑", kCheck},
    SettingsField{kConfigIni, kCore, "启动播放器时禁止自动播放", kCheck},
    SettingsField{kConfigIni, kCore, "续上一次的播放进度", kCheck},
    SettingsField{kConfigIni, kCore, "最小化到托盘", kTrayCheck},
    SettingsField{kConfigIni, kCore, "进度条未播放颜色", kColor},
    SettingsField{kConfigIni, kCore, "进度条已播放颜色", kColor},
    SettingsField{kConfigIni, kCore, "进度条未播放颜色透明度", kNumber, 0, 100},
    SettingsField{kConfigIni, kCore, "播放滚动标题颜色", kColor},
    SettingsField{kConfigIni, kCore, "歌手名称标题颜色", kColor},
    SettingsField{kConfigIni, kCore, "播放总时间颜色", kColor},
    SettingsField{kConfigIni, kCore, "播放时间颜色", kColor},
    SettingsField{kConfigIni, kBands, "播放器上半配色", kColor},
    SettingsField{kConfigIni, kBands, "播放器上半配色透明度", kNumber, 0, 200},
    SettingsField{kConfigIni, kBands, "播放器上半次配色", kColor},
    SettingsField{kConfigIni, kBands, "播放器下半配色", kColor},
    SettingsField{kConfigIni, kBands, "播放器下半次配色", kColor},
    SettingsField{kConfigIni, kBands, "播放器下半次配色透明度", kNumber, 0, 200},
    SettingsField{kConfigIni, kLyrics, "歌词颜色", kColor},
    SettingsField{kConfigIni, kLyrics, "歌词颜色透明度", kNumber, 0, 200},
    SettingsField{kConfigIni, kLyrics, "淡入颜色", kColor},
    SettingsField{kConfigIni, kLyrics, "淡入颜色描边", kColor},
    SettingsField{kConfigIni, kLyrics, "淡入颜色描边透明度", kNumber, 0, 200},
    SettingsField{kConfigIni, kList, "列表框选中颜色", kColor},
    SettingsField{kConfigIni, kList, "播放中颜色", kColor},
    SettingsField{kConfigIni, kList, "序号颜色", kColor},
    SettingsField{kConfigIni, kList, "歌曲颜色", kColor},
    SettingsField{kConfigIni, kList, "时间颜色", kColor},
    SettingsField{kConfigIni, kList, "滚动条激活颜色", kColor},
    SettingsField{kConfigIni, kList, "滚动条未激活颜色", kColor},
    SettingsField{kConfigIni, kList, "滚动条未拉动颜色", kColor},
    SettingsField{kConfigIni, kList, "滚动条拉动颜色", kColor},
    // The sleep timer's power-off after that many minutes (the player's sleep timer reads them).
    SettingsField{kConfigIni, "定时关机", "自动关闭计算机", kCheck},
    SettingsField{kConfigIni, "定时关机", "自动关闭分钟", kNumber, 1, 1440},
    // Read by the playback (see PlaybackSettings.h), with the same defaults.
    SettingsField{kConfigIni, kPlaybackSection, kGaplessKey, kCheck, 0, 0, kGaplessDefaultText},
    SettingsField{kConfigIni, kPlaybackSection, kReplayGainModeKey, kChoice, 0, 2, kReplayGainModeDefaultText},
    SettingsField{kConfigIni, kPlaybackSection, kPreampTaggedKey, kDecimal, -kMaxPreampDecibels, kMaxPreampDecibels,
                  kPreampDefaultText},
    SettingsField{kConfigIni, kPlaybackSection, kPreampUntaggedKey, kDecimal, -kMaxPreampDecibels,
                  kMaxPreampDecibels, kPreampDefaultText},
    SettingsField{kConfigIni, kPlaybackSection, kPreventClippingKey, kCheck, 0, 0, kPreventClippingDefaultText},
};

// A reset group: the file its keys live in, the keys to restore, and the notice shown afterwards.
struct ResetRule {
  std::string_view file;
  std::span<const std::string_view> keys;
  std::string_view message;
};

// One key list per reset group, in the order ResetValues writes them.
constexpr std::string_view kSpectrumKeys[] = {"主颜色", "次颜色", "主颜色透明度", "次颜色透明度"};
constexpr std::string_view kOtherKeys[] = {"进度条未播放颜色", "进度条已播放颜色", "进度条未播放颜色透明度",
                                           "播放滚动标题颜色", "播放总时间颜色",   "播放时间颜色",
                                           "歌手名称标题颜色"};
constexpr std::string_view kListKeys[] = {"列表框选中颜色",   "播放中颜色",       "序号颜色",
                                          "歌曲颜色",         "时间颜色",         "滚动条激活颜色",
                                          "滚动条未激活颜色", "滚动条未拉动颜色", "滚动条拉动颜色"};
constexpr std::string_view kBandKeys[] = {"播放器上半配色", "播放器上半配色透明度", "播放器上半次配色",
                                          "播放器下半配色", "播放器下半次配色",     "播放器下半次配色透明度"};
// The lyrics reset restores the font and its size as well as the colours.
constexpr std::string_view kLyricsKeys[] = {"歌词颜色",           "歌词颜色透明度", "淡入颜色", "淡入颜色描边",
                                            "淡入颜色描边透明度", "字体大小",       "字体"};

// Maps each reset to its group; only the spectrum group lives in the EQ file.
ResetRule RuleOf(SettingsReset reset) {
  switch (reset) {
    case SettingsReset::kSpectrumColors:
      return {kEqIni, kSpectrumKeys, "频谱颜色恢复成功！"};
    case SettingsReset::kOtherColors:
      return {kConfigIni, kOtherKeys, "其它颜色恢复成功！"};
    case SettingsReset::kListColors:
      return {kConfigIni, kListKeys, "列表颜色恢复到默认成功！"};
    case SettingsReset::kBandColors:
      return {kConfigIni, kBandKeys, "恢复界面颜色到默认成功！"};
    case SettingsReset::kLyricsColors:
      return {kConfigIni, kLyricsKeys, "恢复歌词颜色到默认成功！"};
  }
  // Reached only for a value outside the enum; the empty rule gives a write with no file, settings
  // or notice.
  return {};
}

}  // namespace

// A view of the constant table, valid for the whole program.
std::span<const SettingsField> SettingsFields() { return kFields; }

const SettingsField* FindSettingsField(std::string_view key) {
  // Linear search that compares the key alone; file and section play no part.
  const auto it = std::ranges::find(kFields, key, &SettingsField::key);
  return it == kFields.end() ? nullptr : &*it;
}

std::optional<std::string> ClampedNumber(std::string_view text, int minimum, int maximum) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  // Empty text, a decimal point or spaces inside the number are refused; "--3" fails here because
  // its digits start with '-'.
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  // Many digits saturate rather than wrap.
  long long value = 0;
  // The digits are already checked, so from_chars fails here only on overflow: twenty nines become
  // the largest long long, and the clamp then brings that down to maximum.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), value).ec != std::errc()) {
    value = std::numeric_limits<long long>::max();
  }
  if (negative) value = -value;
  // " -007 " with range 0 to 200 gives "0", and "0300" gives "200".
  return std::to_string(std::clamp<long long>(value, minimum, maximum));
}

std::optional<std::string> ClampedDecimal(std::string_view text, int minimum, int maximum) {
  // Whatever ParseDecimal rejects is refused here too.
  const std::optional<double> value = ParseDecimal(text);
  if (!value) return std::nullopt;
  // Clamping comes before formatting, so out-of-range text comes back as the nearer end of the
  // range, written by ShortDecimal.
  return ShortDecimal(std::clamp<double>(*value, minimum, maximum), 1);
}

ResetWrite ResetValues(SettingsReset reset) {
  const ResetRule rule = RuleOf(reset);
  // The EQ seed serves the spectrum group; every other group, and the empty rule, uses the config
  // seed.
  const std::span<const ConfigStore::Setting> seed = rule.file == kEqIni ? EqSeed() : ConfigSeed();
  ResetWrite write{rule.file, {}, rule.message};
  for (std::string_view key : rule.keys) {
    // Each key is looked up by key alone in the seed, and the group's key order is kept in the
    // write.
    const auto it = std::ranges::find(seed, key, &ConfigStore::Setting::key);
    // A key with no seed entry is left out, so the write may hold fewer settings than the group
    // has keys.
    if (it != seed.end()) write.settings.push_back(*it);
  }
  return write;
}

}  // namespace tavio
