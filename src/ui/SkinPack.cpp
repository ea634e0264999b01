#include "ui/SkinPack.h"

#include <algorithm>

#include "base/Md5.h"

namespace tavio {
namespace {

constexpr std::size_t kSeparatorSize = 7;
// "Skin_res" followed by 87345504 as a little-endian 32-bit integer.
constexpr std::string_view kHeader("Skin_res\x60\xC9\x34\x05", 12);

// The pieces between occurrences of separator, left to right; what follows
// the last occurrence is a piece only when it is not empty. Stops at one piece
// past maxPieces, which is enough to tell the file holds too many.
std::vector<std::string_view> SplitPieces(std::string_view file, std::string_view separator, std::size_t maxPieces) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (pieces.size() <= maxPieces) {
    std::size_t at = file.find(separator, start);
    if (at == std::string_view::npos) {
      if (start < file.size()) pieces.push_back(file.substr(start));
      return pieces;
    }
    pieces.push_back(file.substr(start, at - start));
    start = at + separator.size();
  }
  return pieces;
}

// The header, the digest and the pictures.
constexpr std::size_t kMaxPieces = kMaxSkinPictures + 2;

SkinPackResult Failure(std::string message) { return {false, {}, std::move(message)}; }

std::string JoinPieces(std::string_view header, std::string_view digest, const std::vector<std::string>& pictures,
                       std::string_view separator) {
  std::string file;
  for (std::string_view piece : {header, digest}) {
    file += piece;
    file += separator;
  }
  for (const std::string& picture : pictures) {
    file += picture;
    file += separator;
  }
  return file;
}

}  // namespace

SkinPackResult LoadSkinPack(std::string_view fileBytes) {
  if (fileBytes.size() < kSeparatorSize) return Failure("格式不规范");
  std::vector<std::string_view> pieces =
      SplitPieces(fileBytes, fileBytes.substr(fileBytes.size() - kSeparatorSize), kMaxPieces);
  if (pieces.empty() || pieces.size() > kMaxPieces) return Failure("格式不规范");
  if (pieces[0] != kHeader) return Failure("校验头部未成功");
  // A pack that ends after its header has no digest to check against.
  if (pieces.size() < 2) return Failure("校验数据失败");
  std::span<const std::string_view> pictures = std::span(pieces).subspan(2);
  if (Md5Hex(pictures) != pieces[1]) return Failure("校验数据失败");
  return {true, std::vector<std::string>(pictures.begin(), pictures.end()), "解包成功"};
}

std::string BuildSkinPack(const std::vector<std::string>& pictures) {
  if (pictures.size() > kMaxSkinPictures) return {};
  std::vector<std::string_view> views(pictures.begin(), pictures.end());
  const std::string digest = Md5Hex(views);
  // Try separators until one splits the file back into exactly its pieces:
  // it must occur in no picture and not be formed across a piece boundary.
  for (unsigned candidate = 0; candidate <= 0xFFFF; ++candidate) {
    const char separator[kSeparatorSize] = {'\xFE', 'S', 'k', 'N', '\xEF', static_cast<char>(candidate >> 8),
                                            static_cast<char>(candidate)};
    std::string_view separatorView(separator, kSeparatorSize);
    std::string file = JoinPieces(kHeader, digest, pictures, separatorView);
    std::vector<std::string_view> pieces = SplitPieces(file, separatorView, kMaxPieces);
    if (pieces.size() == pictures.size() + 2 && pieces[0] == kHeader && pieces[1] == digest &&
        std::equal(views.begin(), views.end(), pieces.begin() + 2)) {
      return file;
    }
  }
  return {};
}

}  // namespace tavio
