/*
 * Holds the seed keys of Aero.ini, EQ.ini and config.ini as constant arrays of section, key and
 * text, and hands each out as a span. SeedDefaultSettings writes each array with one WriteSettings
 * call, in array order. A new key goes after the last non-blank line of its section, so each file
 * lists its keys as the array does. Every value is text: numeric ones go through ReadIntSetting,
 * and flags must be exactly "真" to read as true. Colour values are decimal 0x00BBGGRR numbers,
 * which ColorRefToArgb turns into ARGB.
 */
#include "config/DefaultSettings.h"

#include <array>

namespace tavio {
namespace {

using Setting = SettingText;

// Aero.ini is seeded first. SeedDefaultSettings returns at the first seed file that already
// exists, so an existing Aero.ini means neither EQ.ini nor config.ini is seeded.
constexpr std::array kAeroSeed{
    Setting{"窗口Aero", "透明度", "250"},
};

// Key names are matched with ASCII case folding, so a stored "1k" is found and rewritten under the
// spelling already in the file rather than added again.
constexpr std::array kEqSeed{
    Setting{"频谱", "主颜色", "16777215"},
    Setting{"频谱", "次颜色", "16777215"},
    Setting{"频谱", "主颜色透明度", "180"},
    Setting{"频谱", "次颜色透明度", "180"},
    Setting{"频谱", "播放速度", "10"},
    Setting{"频谱", "频谱宽度", "6"},
    Setting{"均衡器", "系统音量", "100"},
    Setting{"均衡器", "20", "150"},
    Setting{"均衡器", "32", "150"},
    Setting{"均衡器", "50", "150"},
    Setting{"均衡器", "64", "150"},
    Setting{"均衡器", "80", "150"},
    Setting{"均衡器", "100", "150"},
    Setting{"均衡器", "125", "150"},
    Setting{"均衡器", "250", "150"},
    Setting{"均衡器", "500", "150"},
    Setting{"均衡器", "1K", "150"},
    Setting{"均衡器", "2K", "150"},
    Setting{"均衡器", "4K", "150"},
    Setting{"均衡器", "5K", "150"},
    Setting{"均衡器", "8K", "150"},
    Setting{"均衡器", "10K", "150"},
};

// The last entry takes kDefaultBackgroundPicture, so the seed and the settings window's reset
// write the same path.
constexpr std::array kConfigSeed{
    Setting{"核心配置", "进度条未播放颜色", "128"},
    Setting{"核心配置", "进度条已播放颜色", "16754943"},
    Setting{"核心配置", "进度条未播放颜色透明度", "100"},
    Setting{"核心配置", "播放滚动标题颜色", "16777215"},
    Setting{"核心配置", "播放总时间颜色", "16777215"},
    Setting{"核心配置", "播放时间颜色", "16777215"},
    Setting{"核心配置", "最小化到托盘", "2"},
    Setting{"核心配置", "歌手名称标题颜色", "16777215"},
    Setting{"界面配置", "播放器上半配色", "0"},
    Setting{"界面配置", "播放器上半配色透明度", "180"},
    Setting{"界面配置", "播放器上半次配色", "0"},
    Setting{"界面配置", "播放器下半配色", "0"},
    Setting{"界面配置", "播放器下半次配色", "0"},
    Setting{"界面配置", "播放器下半次配色透明度", "180"},
    Setting{"歌词配置", "歌词颜色", "16777215"},
    Setting{"歌词配置", "歌词颜色透明度", "180"},
    Setting{"歌词配置", "淡入颜色", "65535"},
    Setting{"歌词配置", "淡入颜色描边", "0"},
    Setting{"歌词配置", "淡入颜色描边透明度", "180"},
    Setting{"歌词配置", "字体大小", "16"},
    Setting{"歌词配置", "字体", "宋体"},
    Setting{"歌词配置", "自动下载歌词", "真"},
    Setting{"歌词配置", "获取歌手头像及专辑", "真"},
    Setting{"列表配置", "列表框选中颜色", "36583"},
    Setting{"列表配置", "播放中颜色", "12607488"},
    Setting{"列表配置", "序号颜色", "16777215"},
    Setting{"列表配置", "歌曲颜色", "16777215"},
    Setting{"列表配置", "时间颜色", "16777215"},
    Setting{"列表配置", "滚动条激活颜色", "255"},
    Setting{"列表配置", "滚动条未激活颜色", "65280"},
    Setting{"列表配置", "滚动条未拉动颜色", "65535"},
    Setting{"列表配置", "滚动条拉动颜色", "16711824"},
    Setting{"全局配置", "音量", "80"},
    Setting{"全局配置", "全局背景", kDefaultBackgroundPicture},
};

}  // namespace

// Each span views a namespace-scope constexpr array with static storage, so it stays valid for the
// whole run. The three functions return views, not copies.
std::span<const SettingText> AeroSeed() { return kAeroSeed; }
std::span<const SettingText> EqSeed() { return kEqSeed; }
std::span<const SettingText> ConfigSeed() { return kConfigSeed; }

}  // namespace tavio
