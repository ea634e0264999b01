#pragma once
// Pictures as the bytes of PNG files, for fixtures that hand the player real
// pictures: skins, packs, covers in tags, downloaded artist pictures.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <string>

namespace tavio::test {

inline QByteArray PngData(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

inline std::string PngBytes(const QImage& image) { return PngData(image).toStdString(); }

// A picture of one colour.
inline std::string PngBytes(QRgb color, QSize size = {4, 4}) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(color);
  return PngBytes(image);
}

}  // namespace tavio::test
