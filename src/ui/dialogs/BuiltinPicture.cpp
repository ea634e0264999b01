/*
 * Loads compiled-in pictures by resource path, either decoded as an image or as raw bytes, which
 * come back empty when the file cannot be opened.
 */
#include "ui/dialogs/BuiltinPicture.h"

#include <QFile>

namespace tavio {

QImage LoadBuiltinPicture(const char* resourcePath) { return QImage(QString::fromUtf8(resourcePath)); }

QByteArray BuiltinPictureBytes(const char* resourcePath) {
  QFile file(QString::fromUtf8(resourcePath));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace tavio
