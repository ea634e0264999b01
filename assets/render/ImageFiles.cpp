#include "ImageFiles.h"

#include <QBuffer>
#include <QImageWriter>
#include <stdexcept>

namespace tavio::art {

namespace {

void PutU16(QByteArray& out, quint16 value) {
  out.append(char(value & 0xff));
  out.append(char(value >> 8));
}

void PutU32(QByteArray& out, quint32 value) {
  PutU16(out, quint16(value & 0xffff));
  PutU16(out, quint16(value >> 16));
}

bool IsOpaque(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      if (qAlpha(row[x]) != 255) return false;
    }
  }
  return true;
}

// A 32-bit bitmap as stored in an icon: the header declares twice the height
// (colour rows then mask rows), both bottom-up; mask bit 1 marks a transparent
// pixel for readers that ignore the alpha channel.
QByteArray IconBitmap(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const int width = argb.width();
  const int height = argb.height();
  const int maskStride = ((width + 31) / 32) * 4;
  QByteArray out;
  PutU32(out, 40);
  PutU32(out, quint32(width));
  PutU32(out, quint32(height * 2));
  PutU16(out, 1);
  PutU16(out, 32);
  PutU32(out, 0);
  PutU32(out, quint32(width * height * 4 + maskStride * height));
  for (int i = 0; i < 4; ++i) PutU32(out, 0);
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      out.append(char(qBlue(row[x])));
      out.append(char(qGreen(row[x])));
      out.append(char(qRed(row[x])));
      out.append(char(qAlpha(row[x])));
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    QByteArray mask(maskStride, '\0');
    for (int x = 0; x < width; ++x) {
      if (qAlpha(row[x]) == 0) mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
    }
    out.append(mask);
  }
  return out;
}

// The shared container; for icons the two per-image words are planes and bit
// count, for cursors the hotspot.
QByteArray IconContainer(const std::vector<QImage>& images, quint16 type, QPoint hotspot) {
  QByteArray out;
  PutU16(out, 0);
  PutU16(out, type);
  PutU16(out, quint16(images.size()));
  std::vector<QByteArray> bodies;
  for (const QImage& image : images) {
    if (image.width() != image.height() || image.width() < 1 || image.width() > 256) {
      throw std::runtime_error("icon images must be square, 1 to 256 pixels");
    }
    bodies.push_back(image.width() == 256 ? PngBytes(image) : IconBitmap(image));
  }
  quint32 offset = quint32(6 + 16 * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int side = images[i].width();
    out.append(char(side == 256 ? 0 : side));
    out.append(char(side == 256 ? 0 : side));
    out.append('\0');  // no palette
    out.append('\0');
    PutU16(out, type == 2 ? quint16(hotspot.x() * side / images.front().width()) : 1);
    PutU16(out, type == 2 ? quint16(hotspot.y() * side / images.front().width()) : 32);
    PutU32(out, quint32(bodies[i].size()));
    PutU32(out, offset);
    offset += quint32(bodies[i].size());
  }
  for (const QByteArray& body : bodies) out.append(body);
  return out;
}

}  // namespace

QByteArray PngBytes(const QImage& image) {
  const QImage stored = image.convertToFormat(IsOpaque(image) ? QImage::Format_RGB32 : QImage::Format_ARGB32);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  // Qt's PNG writer takes its zlib level from the quality (0 gives level 9);
  // its compression option stores the data uncompressed.
  writer.setQuality(0);
  if (!writer.write(stored)) throw std::runtime_error("PNG encoding failed: " + writer.errorString().toStdString());
  return bytes;
}

QByteArray IcoBytes(const std::vector<QImage>& images) { return IconContainer(images, 1, {}); }

QByteArray CurBytes(const std::vector<QImage>& images, QPoint hotspot) { return IconContainer(images, 2, hotspot); }

}  // namespace tavio::art
