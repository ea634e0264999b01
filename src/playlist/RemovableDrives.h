#pragma once
// The mounted volumes of removable disks (USB sticks, card readers), the
// targets of "发送到可移动磁盘".

#include <string>
#include <vector>

namespace tavio {

struct RemovableDrive {
  std::string name;      // the volume label, or the mount folder's name without one
  std::string rootPath;  // where it is mounted
};

// Mounted, writable, ready volumes whose block device the kernel marks removable.
std::vector<RemovableDrive> ListRemovableDrives();

}  // namespace tavio
