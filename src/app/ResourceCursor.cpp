/*
 * Builds a mouse pointer from .cur bytes: the hotspot is read on its own, and the picture is
 * decoded by Qt's cur image reader.
 */
#include "app/ResourceCursor.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPixmap>

#include "ui/CursorHotspot.h"

namespace tavio {

std::optional<QCursor> CursorFromResource(std::string_view curBytes) {
  std::optional<CursorHotspot> hotspot = ReadCursorHotspot(curBytes);
  if (!hotspot) return std::nullopt;
  // fromRawData does not copy, so curBytes must stay alive until the reader is done.
  QByteArray bytes = QByteArray::fromRawData(curBytes.data(), static_cast<qsizetype>(curBytes.size()));
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer, "cur");
  QImage image = reader.read();
  if (image.isNull()) return std::nullopt;
  return QCursor(QPixmap::fromImage(image), hotspot->x, hotspot->y);
}

}  // namespace tavio
