#include "ui/PictureDecoding.h"

#include <limits>

#include "ui/ResourcePack.h"

namespace tavio {

QImage DecodePicture(std::string_view bytes) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

QImage ResourcePicture(const ResourcePack& pack, std::string_view name) { return DecodePicture(pack.GetResource(name)); }

}  // namespace tavio
