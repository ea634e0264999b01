/*
 * Wraps a decoded resource picture as an icon, or a null icon when decoding gives nothing.
 */
#include "app/ResourceImages.h"

#include <QPixmap>

namespace tavio {

QIcon ResourceIcon(const ResourcePack& resources, std::string_view name) {
  const QImage image = ResourceImage(resources, name);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

}  // namespace tavio
