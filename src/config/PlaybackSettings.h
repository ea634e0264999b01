#pragma once
// The playback settings kept in config.ini's "全局配置": gapless playback and
// ReplayGain volume levelling. Like every setting they are read when needed;
// a key that is missing (a settings file from before these settings) or
// holds text that cannot be read gives its default.

#include <string_view>

#include "config/ConfigStore.h"

namespace tavio {

// Which of a file's gain tags sets its volume. Stored under
// kReplayGainModeKey as its number.
enum class ReplayGainMode : int {
  Off = 0,
  Track = 1,  // each song at the reference loudness
  Album = 2,  // each album at the reference loudness, its songs' differences kept
};

struct ReplayGainSettings {
  ReplayGainMode mode = ReplayGainMode::Track;
  double preampTagged = 0;    // dB added to the gain of files with gain tags
  double preampUntagged = 0;  // dB applied to files without them
  bool preventClipping = true;  // lower the gain so that the tagged peak stays at full scale

  bool operator==(const ReplayGainSettings&) const = default;
};

inline constexpr std::string_view kPlaybackSection = "全局配置";
inline constexpr std::string_view kGaplessKey = "无缝播放";  // "真" / "假"
inline constexpr std::string_view kReplayGainModeKey = "回放增益模式";
inline constexpr std::string_view kPreampTaggedKey = "有增益信息预放大";  // dB, decimal
inline constexpr std::string_view kPreampUntaggedKey = "无增益信息预放大";
inline constexpr std::string_view kPreventClippingKey = "防止削波";  // "真" / "假"

// The pre-amplifications are held to ±kMaxPreampDecibels, stored with one decimal.
inline constexpr int kMaxPreampDecibels = 15;

// The text each key stands for while it is missing.
inline constexpr std::string_view kGaplessDefaultText = "真";
inline constexpr std::string_view kReplayGainModeDefaultText = "1";
inline constexpr std::string_view kPreampDefaultText = "0";
inline constexpr std::string_view kPreventClippingDefaultText = "真";

bool ReadGapless(const ConfigStore& settings);
void WriteGapless(ConfigStore& settings, bool gapless);

ReplayGainSettings ReadReplayGainSettings(const ConfigStore& settings);
// All four keys in one write.
void WriteReplayGainSettings(ConfigStore& settings, const ReplayGainSettings& replayGain);

}  // namespace tavio
