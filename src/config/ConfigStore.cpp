#include "config/ConfigStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>
#include <system_error>

#include "base/FileIo.h"
#include "base/SetAside.h"
#include "config/DefaultSettings.h"
#include "config/IniDocument.h"

namespace tavio {
namespace fs = std::filesystem;

namespace {

// Settings files are a few kilobytes; anything larger is not one of ours.
constexpr std::size_t kMaxIniBytes = std::size_t{16} << 20;

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

std::int64_t Nanoseconds(const timespec& time) { return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec; }

std::optional<FileStamp> StampOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return FileStamp{st.st_dev, st.st_ino, st.st_size, Nanoseconds(st.st_mtim), Nanoseconds(st.st_ctim)};
}

// Whether the stamp cannot yet prove the file unchanged. File times come from
// the kernel's coarse clock, so a file changed within the last tick may change
// again without any time moving; its bytes are compared until the clock has
// passed its change time (two ticks, a few milliseconds). The change time is
// used because nobody can set it: a program may put the modification time
// back after writing, but every write moves the change time to the present.
bool IsRacy(const FileStamp& stamp) {
  timespec now{};
  timespec tick{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
  ::clock_getres(CLOCK_REALTIME_COARSE, &tick);
  return stamp.changedNs >= Nanoseconds(now) - 2 * Nanoseconds(tick);
}

// Decimal text as a 64-bit integer: an optional sign, then the leading
// digits; no digits gives 0; values beyond 64 bits clamp.
std::int64_t ParseInt64(std::string_view text) {
  constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;  // magnitude of INT64_MIN
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::uint64_t magnitude = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    magnitude = magnitude > (kLimit - digit) / 10 ? kLimit : magnitude * 10 + digit;  // saturates, never overflows
  }
  if (negative) return magnitude >= kLimit ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  return static_cast<std::int64_t>(std::min(magnitude, kLimit - 1));
}

}  // namespace

struct ConfigStore::CachedFile {
  fs::path path;                                   // resolved; resolved again when it stops existing
  std::optional<FileStamp> stamp;                  // of the file whose bytes are cached; none when missing
  bool racy = true;                                // the stamp cannot prove the bytes unchanged
  std::string bytes;                               // the file as last read
  std::shared_ptr<const IniDocument> document;     // parsed from bytes
  // The folder is watched, and the watch had counted seenChanges when the
  // file was last looked at: while the count stays, the file is unchanged.
  bool watched = false;
  std::uint64_t seenChanges = 0;
};

ConfigStore::ConfigStore(RunDirectory runDirectory, ChangeDetection detection)
    : runDirectory_(std::move(runDirectory)), detection_(detection) {}
ConfigStore::~ConfigStore() = default;

ConfigStore::CachedFile& ConfigStore::Entry(std::string_view file) const {
  auto it = cache_.find(file);
  if (it == cache_.end()) {
    auto entry = std::make_shared<CachedFile>();
    entry->path = runDirectory_.Resolve(file);
    it = cache_.emplace(std::string(file), std::move(entry)).first;
  }
  return *it->second;
}

bool ConfigStore::Watching(const fs::path& path) const {
  return detection_ == ChangeDetection::Notifications && watch_.Watch(path.parent_path());
}

std::shared_ptr<const IniDocument> ConfigStore::Load(std::string_view file) const {
  CachedFile& entry = Entry(file);
  if (entry.watched && entry.seenChanges == watch_.Changes()) return entry.document;

  // The watch starts and the count is taken before the file is looked at, so
  // a change made while looking moves the count past the one remembered.
  entry.watched = false;
  bool watching = Watching(entry.path);
  std::uint64_t changes = watch_.Changes();
  std::optional<FileStamp> stamp = StampOf(entry.path);
  // Too large to be read whole, so a write would replace it with the few keys
  // written: it goes aside, and the settings read as if it were missing.
  if (stamp && stamp->size > static_cast<off_t>(kMaxIniBytes) && IsRegularFile(entry.path) &&
      SetFileAside(entry.path)) {
    stamp.reset();
  }
  if (!stamp) {
    entry.path = runDirectory_.Resolve(file);  // created since, perhaps with other letter case
    watching = Watching(entry.path);
    changes = watch_.Changes();
    stamp = StampOf(entry.path);
  }
  const auto looked = [&] {
    entry.watched = watching;
    entry.seenChanges = changes;
  };
  if (!stamp) {
    static const auto kEmpty = std::make_shared<const IniDocument>();
    entry.stamp.reset();
    entry.bytes.clear();
    entry.document = kEmpty;
    looked();
    return kEmpty;
  }
  if (entry.stamp == stamp && !entry.racy) {
    looked();
    return entry.document;
  }

  std::optional<std::string> bytes = ReadWholeFile(entry.path, kMaxIniBytes);
  if (!bytes) return nullptr;
  if (!entry.stamp || !entry.document || *bytes != entry.bytes) {
    entry.document = std::make_shared<const IniDocument>(*bytes);
    entry.bytes = *std::move(bytes);
  }
  // The stamp was taken before reading: a change during the read shows as a
  // new stamp next time.
  entry.stamp = stamp;
  entry.racy = IsRacy(*stamp);
  looked();
  return entry.document;
}

std::string ConfigStore::ReadSetting(std::string_view file, std::string_view section, std::string_view key) const {
  std::lock_guard lock(mutex_);
  std::shared_ptr<const IniDocument> document = Load(file);
  const std::string* value = document ? document->Find(section, key) : nullptr;
  return value ? *value : std::string();
}

std::int32_t ConfigStore::ReadIntSetting(std::string_view file, std::string_view section, std::string_view key) const {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::clamp(ReadInt64Setting(file, section, key), kMin, kMax));
}

std::int64_t ConfigStore::ReadInt64Setting(std::string_view file, std::string_view section,
                                           std::string_view key) const {
  return ParseInt64(ReadSetting(file, section, key));
}

bool ConfigStore::ReadBoolSetting(std::string_view file, std::string_view section, std::string_view key) const {
  return ReadSetting(file, section, key) == "真";
}

bool ConfigStore::WriteSettings(std::string_view file, std::span<const Setting> settings) {
  std::lock_guard lock(mutex_);
  std::shared_ptr<const IniDocument> current = Load(file);
  if (!current) return false;
  IniDocument updated = *current;
  for (const Setting& setting : settings) updated.Set(setting.section, setting.key, setting.text);
  std::string bytes = updated.Serialize();

  CachedFile& entry = Entry(file);
  // Load has just checked the cached bytes against the file: when the new
  // content is the same, writing it would only cost a rename and an fsync.
  if (entry.stamp && bytes == entry.bytes) return true;
  if (!WriteFileAtomically(entry.path, bytes)) return false;
  // Cache what a fresh reader of the new file would parse.
  entry.stamp = StampOf(entry.path);
  entry.racy = true;
  entry.document = std::make_shared<const IniDocument>(bytes);
  entry.bytes = std::move(bytes);
  return true;
}

bool ConfigStore::WriteSetting(std::string_view file, std::string_view section, std::string_view key,
                               std::string_view text) {
  const Setting setting{section, key, text};
  return WriteSettings(file, std::span(&setting, 1));
}

bool ConfigStore::WriteIntSetting(std::string_view file, std::string_view section, std::string_view key,
                                  std::int64_t value) {
  return WriteSetting(file, section, key, std::to_string(value));
}

bool ConfigStore::WriteBoolSetting(std::string_view file, std::string_view section, std::string_view key,
                                   bool value) {
  return WriteSetting(file, section, key, value ? "真" : "假");
}

void ConfigStore::SeedDefaultSettings() {
  std::error_code ec;
  fs::create_directories(runDirectory_.Resolve("\\Lrc"), ec);
  fs::create_directories(runDirectory_.Resolve("\\Bin\\config"), ec);
  const std::pair<std::string_view, std::span<const Setting>> seeds[] = {
      {kAeroIni, AeroSeed()},
      {kEqIni, EqSeed()},
      {kConfigIni, ConfigSeed()},
  };
  for (const auto& [file, settings] : seeds) {
    if (fs::exists(runDirectory_.Resolve(file), ec)) return;
    WriteSettings(file, settings);
  }
}

std::uint32_t ColorRefToArgb(std::int64_t colorRef, int alpha, bool useAlpha) {
  const auto bgr = static_cast<std::uint32_t>(colorRef);
  const std::uint32_t red = bgr & 0xFF;
  const std::uint32_t green = (bgr >> 8) & 0xFF;
  const std::uint32_t blue = (bgr >> 16) & 0xFF;
  const auto alphaByte = static_cast<std::uint32_t>(useAlpha ? std::clamp(alpha, 0, 255) : 255);
  return alphaByte << 24 | red << 16 | green << 8 | blue;
}

}  // namespace tavio
