#include "playlist/RemovableDrives.h"

#include "base/FileIo.h"
#include "playlist/RemovableDisk.h"

namespace tavio {
namespace {

// Far more than any real mount table; a bound on what is read, not a limit in practice.
constexpr std::size_t kMaxMountInfoBytes = 4 << 20;

}  // namespace

std::vector<RemovableDrive> ListRemovableDrives(const std::filesystem::path& mountInfo,
                                                const std::filesystem::path& sysClassBlock,
                                                const std::filesystem::path& byLabel) {
  std::vector<RemovableDrive> drives;
  const std::string table = ReadWholeFile(mountInfo, kMaxMountInfoBytes).value_or("");
  for (const MountedVolume& volume : ParseMountInfo(table)) {
    if (volume.readOnly || !volume.device.starts_with("/dev/")) continue;
    if (!IsRemovableBlockDevice(volume.device, sysClassBlock)) continue;
    std::string name = VolumeLabel(volume.device, byLabel);
    if (name.empty()) name = std::filesystem::path(volume.mountPoint).filename().string();
    drives.push_back({std::move(name), volume.mountPoint});
  }
  return drives;
}

}  // namespace tavio
