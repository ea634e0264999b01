/*
 * Reads and edits the user's mimeapps.list as plain text, line by line, so that only the lines for
 * the player's audio types change. DefaultApplication and WithDefaultApplication work on the
 * "[Default Applications]" section. DesktopAssociation reads the file, runs them for each type in
 * kTypes, writes the result with WriteFileAtomically and keeps earlier values in config.ini
 * through ConfigStore. Set stores each value it replaces with a leading mark. Undo gives back only
 * marked values of types that still open with the player first, then clears the remembered values.
 */
#include "app/DesktopAssociation.h"

#include <array>
#include <cstdlib>
#include <deque>
#include <optional>
#include <vector>

#include "base/FileIo.h"
#include "config/ConfigStore.h"

namespace tavio {
namespace {

constexpr std::string_view kDefaultsSection = "[Default Applications]";
constexpr std::string_view kPreviousSection = "本地关联";
constexpr std::size_t kMaxListBytes = 4 << 20;
// Starts every remembered value, so that "no program had it" differs from "nothing remembered".
constexpr char kRememberedMark = '*';

constexpr std::array<std::string_view, 11> kTypes = {
    "audio/mpeg", "audio/x-mp3",   "audio/x-ms-wma", "audio/x-ape", "audio/flac", "audio/x-flac",
    "audio/ogg",  "audio/x-vorbis+ogg", "audio/x-wav", "audio/mp4", "audio/aac"};

struct Line {
  std::string_view text;  // without its line break
  std::size_t begin;      // offset of the line in the whole text
  std::size_t end;        // offset just past its line break
};

// Lines keep their offsets, so editors can splice the original text around them. The text of a
// "\r\n" line drops the '\r', but begin and end still span it. A last line without a break ends at
// the text's size. Empty text gives no lines.
std::vector<Line> Lines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t newline = text.find('\n', at);
    const std::size_t end = newline == std::string_view::npos ? text.size() : newline + 1;
    std::string_view line = text.substr(at, (newline == std::string_view::npos ? text.size() : newline) - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back({line, at, end});
    at = end;
  }
  return lines;
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // Only spaces and tabs are stripped, from both ends: "  a b \t" gives "a b". All-blank text
  // gives an empty view.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A line whose first non-blank character is '[' counts as a header, so it ends the section before
// it.
bool IsSectionHeader(std::string_view line) { return Trim(line).starts_with('['); }

// "type=value": the value when the line's key is type.
std::optional<std::string_view> ValueFor(std::string_view line, std::string_view type) {
  const auto equals = line.find('=');
  // Both key and value are trimmed: " audio/mpeg = a.desktop; " gives "a.desktop;". A line without
  // '=' or with another key gives nullopt, so a "#audio/mpeg=x" line does not match.
  if (equals == std::string_view::npos || Trim(line.substr(0, equals)) != type) return std::nullopt;
  return Trim(line.substr(equals + 1));
}

// "a.desktop;b.desktop;" gives "a.desktop". A value without ';' is returned whole, trimmed.
std::string_view FirstEntry(std::string_view value) { return Trim(value.substr(0, value.find(';'))); }

}  // namespace

std::span<const std::string_view> AssociatedAudioTypes() { return kTypes; }

std::filesystem::path UserMimeAppsList() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute path is used. A relative or missing variable falls through to HOME, then to
  // an empty path, which Set and Undo refuse.
  if (config && config[0] == '/') return std::filesystem::path(config) / "mimeapps.list";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".config" / "mimeapps.list";
  return {};
}

std::string DefaultApplication(std::string_view mimeAppsText, std::string_view type) {
  bool inDefaults = false;
  for (const Line& line : Lines(mimeAppsText)) {
    if (IsSectionHeader(line.text)) {
      // Each header sets the flag again, so the first matching line in any "[Default
      // Applications]" section wins.
      inDefaults = Trim(line.text) == kDefaultsSection;
    } else if (inDefaults) {
      if (std::optional<std::string_view> value = ValueFor(line.text, type)) return std::string(*value);
    }
  }
  return {};
}

std::string WithDefaultApplication(std::string_view mimeAppsText, std::string_view type, std::string_view value) {
  const std::vector<Line> lines = Lines(mimeAppsText);
  // An empty value leaves newLine empty, so splicing it in place of the type's line deletes that
  // line.
  const std::string newLine = value.empty() ? std::string() : std::string(type) + "=" + std::string(value) + "\n";
  bool inDefaults = false;
  std::optional<std::size_t> sectionEnd;  // where a new line of the section goes
  for (const Line& line : lines) {
    if (IsSectionHeader(line.text)) {
      // Only the first "[Default Applications]" section is edited: the next header after it stops
      // the scan.
      if (inDefaults) break;
      inDefaults = Trim(line.text) == kDefaultsSection;
      if (inDefaults) sectionEnd = line.end;
      continue;
    }
    if (!inDefaults) continue;
    // The first line for the type is replaced in place. Everything before and after it is kept
    // byte for byte.
    if (ValueFor(line.text, type)) {
      return std::string(mimeAppsText.substr(0, line.begin)) + newLine + std::string(mimeAppsText.substr(line.end));
    }
    // sectionEnd follows the last non-blank line, so a new line lands right after the section's
    // content and before blank lines that separate the next section.
    if (!Trim(line.text).empty()) sectionEnd = line.end;
  }
  if (value.empty()) return std::string(mimeAppsText);
  std::string text(mimeAppsText);
  // Without the section, a header and the line are appended after one blank line. "[Added
  // Associations]\nx=y" becomes "[Added Associations]\nx=y\n\n[Default
  // Applications]\naudio/mpeg=tavio.desktop\n", and empty text gives just the header and the line.
  if (!sectionEnd) {
    if (!text.empty() && !text.ends_with('\n')) text += '\n';
    if (!text.empty()) text += '\n';
    return text + std::string(kDefaultsSection) + "\n" + newLine;
  }
  // The section's last line may lack its line break at the end of the file.
  std::string before = text.substr(0, *sectionEnd);
  if (!before.ends_with('\n')) before += '\n';
  return before + newLine + text.substr(*sectionEnd);
}

DesktopAssociation::DesktopAssociation(std::filesystem::path mimeAppsList, ConfigStore& config)
    : mimeAppsList_(std::move(mimeAppsList)), config_(config) {}

std::string DesktopAssociation::ReadList() const {
  return ReadWholeFile(mimeAppsList_, kMaxListBytes).value_or(std::string());
}

bool DesktopAssociation::IsSet() const {
  const std::string text = ReadList();
  for (std::string_view type : kTypes) {
    // Every type must have the player as its first entry. A missing or unreadable file reads as
    // empty, so the answer is false.
    if (FirstEntry(DefaultApplication(text, type)) != kDesktopEntryName) return false;
  }
  return true;
}

bool DesktopAssociation::Set() {
  if (mimeAppsList_.empty()) return false;
  std::string text = ReadList();
  // A deque keeps earlier strings in place when one is added, so each Setting can refer to its
  // string until WriteSettings runs.
  std::deque<std::string> previous;  // stable storage for the settings below
  std::vector<ConfigStore::Setting> remembered;
  for (std::string_view type : kTypes) {
    const std::string current = DefaultApplication(text, type);
    if (FirstEntry(current) == kDesktopEntryName) continue;  // ours already: its earlier owner stays remembered
    // "vlc.desktop;" is stored as "*vlc.desktop;". A type with no default is stored as just "*",
    // and Undo then removes its line.
    remembered.push_back({kPreviousSection, type, previous.emplace_back(kRememberedMark + current)});
    text = WithDefaultApplication(text, type, kDesktopEntryName);
  }
  std::error_code error;
  // Errors here are ignored. If the directory is still missing, the write below fails and Set
  // returns false.
  std::filesystem::create_directories(mimeAppsList_.parent_path(), error);
  if (!WriteFileAtomically(mimeAppsList_, text)) return false;
  // Settings are written only after the file, so a failed write leaves config.ini as it was.
  if (!remembered.empty()) config_.WriteSettings(kConfigIni, remembered);
  return true;
}

bool DesktopAssociation::Undo() {
  if (mimeAppsList_.empty()) return false;
  std::string text = ReadList();
  std::vector<ConfigStore::Setting> forgotten;
  for (std::string_view type : kTypes) {
    // Every type's remembered value is cleared, including skipped ones, so a later Set remembers
    // afresh.
    forgotten.push_back({kPreviousSection, type, ""});
    const std::string remembered = config_.ReadSetting(kConfigIni, kPreviousSection, type);
    // A type given to another program since, or one that was ours before the player took the others, stays.
    if (remembered.empty() || remembered.front() != kRememberedMark) continue;
    if (FirstEntry(DefaultApplication(text, type)) != kDesktopEntryName) continue;
    // The mark is stripped: "*" leaves an empty value, which removes the type's line.
    text = WithDefaultApplication(text, type, std::string_view(remembered).substr(1));
  }
  // Unlike Set, Undo creates no directories. On a failed write config.ini is not touched.
  if (!WriteFileAtomically(mimeAppsList_, text)) return false;
  config_.WriteSettings(kConfigIni, forgotten);
  return true;
}

}  // namespace tavio
