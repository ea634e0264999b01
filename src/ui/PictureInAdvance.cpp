/*
 * Reads and decodes on a std::async worker; Take blocks on the future and hands over the picture
 * only when the caller's bytes match those read.
 */
#include "ui/PictureInAdvance.h"

#include "base/FileIo.h"
#include "ui/PictureDecoding.h"

namespace tavio {

void PictureInAdvance::Start(std::filesystem::path path) {
  pending_ = std::async(std::launch::async, [path = std::move(path)] {
    Decoded decoded;
    decoded.bytes = ReadWholeFile(path).value_or(std::string());
    decoded.picture = DecodePicture(decoded.bytes);
    return decoded;
  });
}

std::optional<QImage> PictureInAdvance::Take(std::string_view bytes) {
  if (!pending_.valid()) return std::nullopt;
  // get() uses up the future, so a second Take returns nothing.
  Decoded decoded = pending_.get();
  if (decoded.bytes != bytes) return std::nullopt;
  return std::move(decoded.picture);
}

}  // namespace tavio
