#include <gtest/gtest.h>

#include <filesystem>

#include "playlist/RemovableDisk.h"
#include "support/TempDir.h"

namespace tavio {
namespace {

namespace fs = std::filesystem;

// A small copy of /sys/class/block: entries are links into a devices tree,
// partitions sit inside their disk's folder and carry a "partition" file.
TEST(RemovableDisk, ThePartitionAnswersForItsDisk) {
  test::TempDir sys;
  sys.write("devices/usb/block/sdb/removable", "1\n");
  sys.write("devices/usb/block/sdb/sdb1/partition", "1\n");
  sys.write("devices/sata/block/sda/removable", "0\n");
  sys.write("devices/sata/block/sda/sda1/partition", "1\n");
  sys.write("devices/virtual/block/loop0/removable", "");
  fs::create_directories(sys / "class/block");
  fs::create_directory_symlink(sys / "devices/usb/block/sdb", sys / "class/block/sdb");
  fs::create_directory_symlink(sys / "devices/usb/block/sdb/sdb1", sys / "class/block/sdb1");
  fs::create_directory_symlink(sys / "devices/sata/block/sda/sda1", sys / "class/block/sda1");
  fs::create_directory_symlink(sys / "devices/virtual/block/loop0", sys / "class/block/loop0");
  sys.write("class/removable", "1");  // what "../removable" would reach

  struct Case {
    const char* device;
    bool removable;
  };
  for (const Case& c : {Case{"/dev/sdb1", true}, Case{"sdb", true}, Case{"/dev/sda1", false}, Case{"/dev/loop0", false},
                        Case{"/dev/sdc1", false}, Case{"tmpfs", false}, Case{"..", false}, Case{"/dev/../class", false},
                        Case{"", false}}) {
    EXPECT_EQ(IsRemovableBlockDevice(c.device, sys / "class/block"), c.removable) << c.device;
  }
}

}  // namespace
}  // namespace tavio
