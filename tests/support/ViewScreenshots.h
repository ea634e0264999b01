#pragma once
// Pictures of drawn views for a look by eye, written below the build tree
// (TAVIO_SCREENSHOT_DIR/views), and the resource pack the artwork build made.

#include <QDir>
#include <QImage>
#include <QString>
#include <string>

#include "base/FileIo.h"
#include "ui/ResourcePack.h"

namespace tavio::test {

inline bool SaveViewScreenshot(const QImage& picture, const QString& name) {
  const QString folder = QStringLiteral(TAVIO_SCREENSHOT_DIR "/views");
  QDir().mkpath(folder);
  return picture.save(folder + "/" + name);
}

// The built resource pack (TAVIO_ARTWORK_PACK), loaded into a pack whose
// loose-file fallback is runDirectory.
inline ResourcePack BuiltResourcePack(const std::filesystem::path& runDirectory) {
  ResourcePack pack{RunDirectory(runDirectory)};
  pack.LoadResourcePack(ReadWholeFile(TAVIO_ARTWORK_PACK).value_or(std::string()));
  return pack;
}

}  // namespace tavio::test
