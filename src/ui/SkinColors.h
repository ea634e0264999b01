#pragma once
// Colours the controls read from the player's settings at every paint.
// Stored colours are Windows colour values 0x00BBGGRR; drawing uses ARGB.

#include <QRgb>
#include <cstdint>
#include <functional>
#include <string_view>

namespace tavio {

// Reads an integer key of the settings file "\Bin\config\config.ini"; a
// missing key reads as 0. The player binds it to its ConfigStore.
using SettingReader = std::function<std::int32_t(std::string_view section, std::string_view key)>;

// A stored 0x00BBGGRR colour with the given alpha (clamped to 0-255) as ARGB.
inline QRgb StoredColor(std::int64_t colorRef, int alpha) {
  const int clamped = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
  return qRgba(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF), clamped);
}

// The stored colour of a key at a fixed alpha; black when there is no reader.
inline QRgb ReadStoredColor(const SettingReader& read, std::string_view section, std::string_view key, int alpha) {
  return StoredColor(read ? read(section, key) : 0, alpha);
}

}  // namespace tavio
