#pragma once
// The values written to the settings files on a first start, file by file in
// the order they are written. The settings window's reset buttons use the same
// values for the keys they reset.

#include <span>
#include <string_view>

#include "config/SettingText.h"

namespace tavio {

// The background picture's stored path ("全局配置" "全局背景"): the one
// stored path without a leading backslash.
inline constexpr std::string_view kDefaultBackgroundPicture = "Bin\\Res\\skin.png";

std::span<const SettingText> AeroSeed();
std::span<const SettingText> EqSeed();
std::span<const SettingText> ConfigSeed();

}  // namespace tavio
