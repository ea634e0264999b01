#include "ui/PictureDecoding.h"

#include <QBuffer>
#include <QImageReader>
#include <limits>

#include "ui/ResourcePack.h"

namespace tavio {

QImage DecodePicture(std::string_view bytes) {
  // QImage::fromData takes an int length; larger input gives a null image.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

QImage DecodePictureToFit(std::string_view bytes, QSize box) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  // fromRawData copies nothing, so the bytes must outlive the reader.
  QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const QSize size = reader.size();
  if (!size.isValid()) return reader.read();  // a format that tells its size only by decoding
  // 40 << 20 is 41,943,040 pixels: an 8000x6000 header (48,000,000) is refused.
  if (qint64{size.width()} * size.height() > kMaxPicturePixels) return {};
  if (size.width() > box.width() || size.height() > box.height()) {
    // expandedTo keeps at least one pixel: 10000x1 into 100x100 scales to 100x0 and becomes 100x1.
    reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
  }
  return reader.read();
}

QImage ResourcePicture(const ResourcePack& pack, std::string_view name) { return DecodePicture(pack.GetResource(name)); }

}  // namespace tavio
