#include "playlist/RemovableDrives.h"

#include <QStorageInfo>

#include "playlist/RemovableDisk.h"

namespace tavio {

std::vector<RemovableDrive> ListRemovableDrives() {
  std::vector<RemovableDrive> drives;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid() || !volume.isReady() || volume.isReadOnly()) continue;
    if (!IsRemovableBlockDevice(volume.device().toStdString())) continue;
    drives.push_back({volume.displayName().toStdString(), volume.rootPath().toStdString()});
  }
  return drives;
}

}  // namespace tavio
