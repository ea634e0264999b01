#pragma once
// Access to the settings files below the run directory. Every reader reads the
// key it needs when it needs it and every writer writes one key at once, so a
// change is seen by the next reader without any notification.
//
// The files are Windows-style INI text in GB18030. Section and key names are
// compared without regard to ASCII case; blanks around names and values are
// ignored; rewriting a key keeps every other line of the file as it was.
//
// Reads are cheap on an unchanged file: each file's parsed form is kept and
// looked at again only after the kernel reported a change in its folder, so a
// write by another program is seen within a moment (well within a screen
// frame). Where no change notifications are to be had, the kept form is
// revalidated against the file's size and times on every read instead, and a
// write is seen at once. Safe to call from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>

#include "base/RunDirectory.h"
#include "config/FolderChangeWatch.h"
#include "config/SettingText.h"

namespace tavio {

// The settings files, as stored relative paths.
inline constexpr std::string_view kConfigIni = "\\Bin\\config\\config.ini";
inline constexpr std::string_view kEqIni = "\\Bin\\config\\EQ.ini";
inline constexpr std::string_view kAeroIni = "\\Bin\\config\\Aero.ini";
inline constexpr std::string_view kBaiduIni = "\\Bin\\config\\baidu.ini";

class IniDocument;

class ConfigStore {
 public:
  // How a store learns that another program changed a file.
  enum class ChangeDetection {
    Notifications,  // kernel notifications where available, else file stamps
    FileStamps,     // the file's size and times on every read
  };
  explicit ConfigStore(RunDirectory runDirectory, ChangeDetection detection = ChangeDetection::Notifications);
  ~ConfigStore();
  ConfigStore(const ConfigStore&) = delete;
  ConfigStore& operator=(const ConfigStore&) = delete;

  const RunDirectory& runDirectory() const { return runDirectory_; }

  // The stored text (without enclosing quotes, as Windows reads it), or empty
  // when the file, section or key is missing.
  std::string ReadSetting(std::string_view file, std::string_view section, std::string_view key) const;
  // Decimal text as a 32-bit integer: an optional sign, then the
  // leading digits (text after them is ignored); no digits gives 0; values
  // beyond 32 bits clamp to INT32_MIN / INT32_MAX.
  std::int32_t ReadIntSetting(std::string_view file, std::string_view section, std::string_view key) const;
  // The same for values that need 64 bits (byte positions); clamps beyond them.
  std::int64_t ReadInt64Setting(std::string_view file, std::string_view section, std::string_view key) const;
  // True only for exactly "真".
  bool ReadBoolSetting(std::string_view file, std::string_view section, std::string_view key) const;

  // Writes one key to disk at once, creating the file and section when needed;
  // a write that would leave the file's bytes as they are touches nothing.
  // Returns false when the file could not be written (callers may ignore it).
  bool WriteSetting(std::string_view file, std::string_view section, std::string_view key, std::string_view text);
  bool WriteIntSetting(std::string_view file, std::string_view section, std::string_view key, std::int64_t value);
  bool WriteBoolSetting(std::string_view file, std::string_view section, std::string_view key, bool value);

  // Writes several keys of one file in one file write, in the order given, as
  // if each were written by WriteSetting (a settings dialog's OK).
  using Setting = SettingText;
  bool WriteSettings(std::string_view file, std::span<const Setting> settings);

  // Creates "Lrc" and "Bin/config" and the seed keys of Aero.ini, EQ.ini and
  // config.ini, stopping at the first of those files that already exists.
  void SeedDefaultSettings();

 private:
  struct CachedFile;
  // The file's current parsed form: empty when the file is missing (or set aside
  // as too large to be settings), nullptr when it exists but cannot be read (so
  // a write never replaces a file it could not read). Called with mutex_ held.
  std::shared_ptr<const IniDocument> Load(std::string_view file) const;
  CachedFile& Entry(std::string_view file) const;
  // Whether changes to the file at path are reported by watch_.
  bool Watching(const std::filesystem::path& path) const;

  RunDirectory runDirectory_;
  const ChangeDetection detection_;
  mutable FolderChangeWatch watch_;
  mutable std::mutex mutex_;  // guards cache_ and serialises writes
  mutable std::map<std::string, std::shared_ptr<CachedFile>, std::less<>> cache_;
};

// A stored 0x00BBGGRR colour as 0xAARRGGBB: red and blue swapped, alpha as
// given when useAlpha is set (clamped to 0..255, since stored opacities are not
// checked), else 255. ColorRefToArgb(255, 80, true) == 0x50FF0000.
std::uint32_t ColorRefToArgb(std::int64_t colorRef, int alpha, bool useAlpha);

}  // namespace tavio
