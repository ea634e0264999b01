/*
 * Checks, against a small sysfs tree built in a temporary folder, which block devices count as
 * removable and which mounts are listed as removable drives. IsRemovableBlockDevice is given a
 * device name and the class/block folder. ListRemovableDrives reads a mountinfo file and names
 * drives through a folder of label links.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "playlist/RemovableDisk.h"
#include "playlist/RemovableDrives.h"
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
  // A name that climbs out of class/block with ".." would find this "1", so those cases prove such
  // names are refused.
  sys.write("class/removable", "1");  // what "../removable" would reach

  struct Case {
    const char* device;
    bool removable;
  };
  // A partition such as sdb1 has no removable file of its own and answers with its disk's. sda
  // reads 0, loop0's file is empty, sdc1 has no link, and tmpfs or an empty name is no device.
  for (const Case& c : {Case{"/dev/sdb1", true}, Case{"sdb", true}, Case{"/dev/sda1", false}, Case{"/dev/loop0", false},
                        Case{"/dev/sdc1", false}, Case{"tmpfs", false}, Case{"..", false}, Case{"/dev/../class", false},
                        Case{"", false}}) {
    EXPECT_EQ(IsRemovableBlockDevice(c.device, sys / "class/block"), c.removable) << c.device;
  }
}

// The drives come from the kernel's mount table, sysfs and udev's labels
// alone: a network mount is never looked at, so a hung one cannot stall the
// right click that asks.
TEST(RemovableDisk, DrivesAreWritableMountsOfRemovableDisksNamedByLabel) {
  test::TempDir sys;
  for (const char* disk : {"sdb", "sdc"}) sys.write(std::string("devices/usb/block/") + disk + "/removable", "1\n");
  sys.write("devices/sata/block/sda/removable", "0\n");
  fs::create_directories(sys / "class/block");
  for (const char* disk : {"sdb", "sdc"}) {
    for (const char* part : {"1", "2"}) {
      const std::string name = std::string(disk) + part;
      sys.write("devices/usb/block/" + std::string(disk) + "/" + name + "/partition", "1\n");
      fs::create_directory_symlink(sys / "devices/usb/block" / disk / name, sys / "class/block" / name);
    }
  }
  // Here sda1 links to the fixed sda folder, so the root filesystem mounted from it is not listed.
  fs::create_directory_symlink(sys / "devices/sata/block/sda", sys / "class/block/sda1");
  fs::create_directories(sys / "by-label");
  // udev escapes a space in a label as \x20, so the drive is expected as "MY STICK".
  fs::create_symlink("/dev/sdb1", sys / "by-label/MY\\x20STICK");
  // In order: a writable vfat partition whose mount point has \040 for a space, the root on a
  // fixed disk, an NFS mount, a read-only partition, a malformed line, and an exFAT card with no
  // label and no trailing newline. Only the first and last are listed, in table order.
  const fs::path mountInfo = sys.write("mountinfo",
                                       "22 1 8:17 / /media/u\\040stick rw,nosuid - vfat /dev/sdb1 rw\n"
                                       "23 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                                       "24 1 0:50 / /mnt/nfs rw shared:5 - nfs server:/export rw\n"
                                       "25 1 8:18 / /media/readonly ro,nosuid - vfat /dev/sdb2 ro\n"
                                       "not a mount line\n"
                                       "26 1 8:33 / /media/card rw master:1 - exfat /dev/sdc1 rw");
  const std::vector<RemovableDrive> drives =
      ListRemovableDrives(mountInfo, sys / "class/block", sys / "by-label");
  ASSERT_EQ(drives.size(), 2u);
  EXPECT_EQ(drives[0].name, "MY STICK");
  EXPECT_EQ(drives[0].rootPath, "/media/u stick");
  EXPECT_EQ(drives[1].name, "card") << "without a label, the mount folder's name";
  EXPECT_EQ(drives[1].rootPath, "/media/card");
  // A mount table that cannot be read gives no drives.
  EXPECT_TRUE(ListRemovableDrives(sys / "missing", sys / "class/block", sys / "by-label").empty());
}

}  // namespace
}  // namespace tavio
