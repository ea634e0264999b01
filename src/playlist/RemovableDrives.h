#pragma once
// The mounted volumes of removable disks (USB sticks, card readers), the
// targets of "发送到可移动磁盘".

#include <filesystem>
#include <string>
#include <vector>

namespace tavio {

struct RemovableDrive {
  std::string name;      // the volume label, or the mount folder's name without one
  std::string rootPath;  // where it is mounted
};

// Mounted, writable volumes whose block device the kernel marks removable.
// Only the kernel's and udev's tables are read, never a mounted file system,
// so a hung network mount cannot stall it. The paths are parameters for tests.
std::vector<RemovableDrive> ListRemovableDrives(const std::filesystem::path& mountInfo = "/proc/self/mountinfo",
                                                const std::filesystem::path& sysClassBlock = "/sys/class/block",
                                                const std::filesystem::path& byLabel = "/dev/disk/by-label");

}  // namespace tavio
