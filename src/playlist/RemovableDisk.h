#pragma once
// Mounted volumes and whether they sit on removable disks, from what the
// kernel and udev publish (/proc/self/mountinfo, sysfs, /dev/disk/by-label).
// Nothing here touches a mounted file system, so a hung network mount
// cannot stall the caller.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavio {

// Whether a mounted block device sits on a removable disk, as the kernel
// reports it in sysfs: the disk's "removable" attribute is 1. A partition
// ("sdb1") answers for its whole disk ("sdb").
// device: "/dev/sdb1" or "sdb1". sysClassBlock is "/sys/class/block" outside tests.
bool IsRemovableBlockDevice(std::string_view device, const std::filesystem::path& sysClassBlock = "/sys/class/block");

struct MountedVolume {
  std::string device;      // the mount source, such as "/dev/sdb1"
  std::string mountPoint;  // octal escapes of the table decoded
  bool readOnly = false;
};

// The mounts listed in the text of /proc/self/mountinfo; malformed lines are skipped.
std::vector<MountedVolume> ParseMountInfo(std::string_view text);

// The label udev gives the device under byLabel ("\x20" escapes decoded);
// empty when it has none.
std::string VolumeLabel(std::string_view device, const std::filesystem::path& byLabel = "/dev/disk/by-label");

}  // namespace tavio
