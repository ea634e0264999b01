#include "app/ResourceImages.h"

#include <QPixmap>

namespace tavio {

QImage ResourceImage(const ResourcePack& resources, std::string_view name) {
  const std::string bytes = resources.GetResource(name);
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

QIcon ResourceIcon(const ResourcePack& resources, std::string_view name) {
  const QImage image = ResourceImage(resources, name);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace tavio
