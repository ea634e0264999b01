/*
 * Decodes resource-pack and song pictures with QImage, and lays one picture out as a four-frame
 * button sprite.
 */
#include "playback/ButtonPictures.h"

#include <QPainter>
#include <limits>

#include "ui/ResourcePack.h"

namespace tavio {
namespace {

QImage Decode(std::string_view bytes) {
  // QImage::fromData takes an int length, so input larger than int can hold gives a null image.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

}  // namespace

QImage ResourceImage(const ResourcePack& pack, std::string_view name) { return Decode(pack.GetResource(name)); }

QImage PictureSprite(std::string_view pictureBytes, QSizeF buttonSize) {
  const QImage picture = Decode(pictureBytes);
  const QSize frame = buttonSize.toSize();
  if (picture.isNull() || frame.isEmpty()) return {};
  // Example: a 40 by 30 button gives a 160 by 30 sprite, and state 2 is drawn scaled into x
  // 80..119.
  QImage sprite(frame.width() * 4, frame.height(), QImage::Format_ARGB32_Premultiplied);
  sprite.fill(Qt::transparent);
  QPainter painter(&sprite);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  for (int state = 0; state < 4; ++state) {
    painter.drawImage(QRect(QPoint(frame.width() * state, 0), frame), picture);
  }
  return sprite;
}

}  // namespace tavio
