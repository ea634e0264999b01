#pragma once
// Whether a mounted block device sits on a removable disk, as the kernel
// reports it in sysfs: the disk's "removable" attribute is 1. A partition
// ("sdb1") answers for its whole disk ("sdb").

#include <filesystem>
#include <string_view>

namespace tavio {

// device: "/dev/sdb1" or "sdb1". sysClassBlock is "/sys/class/block" outside tests.
bool IsRemovableBlockDevice(std::string_view device,
                            const std::filesystem::path& sysClassBlock = "/sys/class/block");

}  // namespace tavio
