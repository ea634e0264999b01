/*
 * Finds removable volumes on Linux from system files. IsRemovableBlockDevice follows a device name
 * into a sysfs block directory and reads its removable flag. ParseMountInfo turns a mountinfo
 * table into volumes with source, mount point and read-only flag, and VolumeLabel finds the label
 * whose by-label link resolves to a device. The roots are parameters, and failures give false, no
 * entry or an empty label rather than an error.
 */
#include "playlist/RemovableDisk.h"

#include <algorithm>
#include <cctype>

#include "base/FileIo.h"

namespace tavio {
namespace {

// Splits on runs of spaces only, with no empty fields; a tab stays inside its field.
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (!line.empty()) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) break;
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find(' '), line.size());
    fields.push_back(line.substr(0, end));
    line.remove_prefix(end);
  }
  return fields;
}

bool IsOctal(char c) { return c >= '0' && c <= '7'; }
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// The mount table writes space, tab, newline and backslash as "\040" and the like.
std::string DecodeOctalEscapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Needs a backslash and three octal digits: "\040" becomes 4 × 8 = 32, a space; anything else
    // is copied unchanged.
    if (text[i] == '\\' && i + 3 < text.size() && IsOctal(text[i + 1]) && IsOctal(text[i + 2]) &&
        IsOctal(text[i + 3])) {
      out += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

// udev writes unsafe bytes of a label as "\x20" and the like.
std::string DecodeHexEscapes(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // "\x20" gives byte 0x20; a backslash without "x" and two hex digits after it is copied
    // unchanged.
    if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) && IsHex(text[i + 3])) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 2, 2)), nullptr, 16));
      i += 3;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

bool IsRemovableBlockDevice(std::string_view device, const std::filesystem::path& sysClassBlock) {
  constexpr std::string_view kDevPrefix = "/dev/";
  if (device.starts_with(kDevPrefix)) device.remove_prefix(kDevPrefix.size());
  // Only a plain kernel name: "..", "/" or an empty name must not lead elsewhere in sysfs.
  if (device.empty() || device == "." || device == ".." || device.find('/') != std::string_view::npos) {
    return false;
  }
  std::error_code ec;
  // canonical resolves the sysfs link and fails for a device that is not there.
  std::filesystem::path entry = std::filesystem::canonical(sysClassBlock / device, ec);
  if (ec) return false;
  // A partition has a partition entry; its removable flag lives on the parent disk.
  if (std::filesystem::exists(entry / "partition", ec)) entry = entry.parent_path();
  // A missing or unreadable flag reads as empty, and so as not removable.
  const std::string flag = ReadWholeFile(entry / "removable", 16).value_or("");
  return flag.starts_with('1');
}

// A line: id, parent, major:minor, root, mount point, options, optional
// fields ended by "-", file system type, source, super options.
std::vector<MountedVolume> ParseMountInfo(std::string_view text) {
  std::vector<MountedVolume> volumes;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::vector<std::string_view> fields = Fields(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    // Optional fields start at index 6 and run up to the "-"; the file system type and the source
    // follow it.
    std::size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-") ++separator;
    // Blank or short lines and lines with no source after the "-" are skipped: in "36 35 98:0 /
    // /mnt rw,noatime - ext4 /dev/sda1 rw" the separator is field 6 and the source field 8.
    if (fields.size() < 6 || separator + 2 >= fields.size()) continue;
    // Wrapping in commas makes only a whole "ro" option count, not a longer option that contains
    // it.
    const std::string options = "," + std::string(fields[5]) + ",";
    volumes.push_back({DecodeOctalEscapes(fields[separator + 2]), DecodeOctalEscapes(fields[4]),
                       options.find(",ro,") != std::string::npos});
  }
  return volumes;
}

std::string VolumeLabel(std::string_view device, const std::filesystem::path& byLabel) {
  std::error_code ec;
  // weakly_canonical lets a device path given through symlinks match the resolved link targets.
  const std::filesystem::path target = std::filesystem::weakly_canonical(std::filesystem::path(device), ec);
  if (ec) return {};
  // An unreadable directory sets ec and yields no entries, so the label comes back empty.
  for (const auto& entry : std::filesystem::directory_iterator(byLabel, ec)) {
    std::error_code linkError;
    const std::filesystem::path link = std::filesystem::read_symlink(entry.path(), linkError);
    if (linkError) continue;
    // Link targets are relative to the directory, so they are resolved from it before comparing.
    const std::filesystem::path linked = std::filesystem::weakly_canonical(byLabel / link, linkError);
    // The link's name, with its hex escapes decoded, is the label.
    if (!linkError && linked == target) return DecodeHexEscapes(entry.path().filename().string());
  }
  return {};
}

}  // namespace tavio
