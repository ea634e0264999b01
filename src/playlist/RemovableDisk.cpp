#include "playlist/RemovableDisk.h"

#include "base/FileIo.h"

namespace tavio {

bool IsRemovableBlockDevice(std::string_view device, const std::filesystem::path& sysClassBlock) {
  constexpr std::string_view kDevPrefix = "/dev/";
  if (device.starts_with(kDevPrefix)) device.remove_prefix(kDevPrefix.size());
  // Only a plain kernel name: "..", "/" or an empty name must not lead elsewhere in sysfs.
  if (device.empty() || device == "." || device == ".." || device.find('/') != std::string_view::npos) {
    return false;
  }
  std::error_code ec;
  std::filesystem::path entry = std::filesystem::canonical(sysClassBlock / device, ec);
  if (ec) return false;
  if (std::filesystem::exists(entry / "partition", ec)) entry = entry.parent_path();
  const std::string flag = ReadWholeFile(entry / "removable", 16).value_or("");
  return flag.starts_with('1');
}

}  // namespace tavio
