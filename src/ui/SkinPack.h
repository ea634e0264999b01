#pragma once
// The skin pack "Bin/Res/Skin.rdb": byte pieces joined by a 7-byte separator
// that also ends the file. Piece 1 is the header "Skin_res" + 87345504 (LE),
// piece 2 the MD5 of pieces 3..n as 32 lower-case hex digits, pieces 3..n the
// preset background pictures.

#include <string>
#include <string_view>
#include <vector>

namespace tavio {

struct SkinPackResult {
  bool ok = false;
  std::vector<std::string> pictures;  // complete image files, in order
  std::string message;                // "格式不规范", "校验头部未成功", "校验数据失败" or "解包成功"
};

// The most pictures a pack may hold; a file of more pieces (empty ones cost
// only their separators) is not a pack of presets and is refused as malformed.
inline constexpr std::size_t kMaxSkinPictures = 1024;

SkinPackResult LoadSkinPack(std::string_view fileBytes);

// Joins pictures into a pack that LoadSkinPack accepts. The separator is chosen
// so that it occurs in no picture.
// Empty for more than kMaxSkinPictures pictures.
std::string BuildSkinPack(const std::vector<std::string>& pictures);

}  // namespace tavio
