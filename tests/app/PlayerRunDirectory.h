#pragma once
// A temporary run directory holding the packs the build made (Default.rdb,
// Skin.rdb, skin.png, 1.png), so the main window finds its real pictures.

#include <filesystem>

#include "support/TempDir.h"

namespace tavio::test {

class PlayerRunDirectory : public TempDir {
 public:
  PlayerRunDirectory() {
    const std::filesystem::path built = std::filesystem::path(TAVIO_TEST_RUN_DIR) / "Bin" / "Res";
    std::filesystem::create_directories(path() / "Bin" / "Res");
    for (const char* name : {"Default.rdb", "Skin.rdb", "skin.png", "1.png"}) {
      std::filesystem::copy_file(built / name, path() / "Bin" / "Res" / name);
    }
  }
};

}  // namespace tavio::test
