#pragma once
// The toolkit's compiled-in pictures (ui/BuiltinArt.h names them). A picture
// that is not compiled in loads as a null image, and every painter skips it.

#include <QByteArray>
#include <QImage>

namespace tavio {

QImage LoadBuiltinPicture(const char* resourcePath);
// The encoded bytes, for controls that take a picture file's contents; empty when missing.
QByteArray BuiltinPictureBytes(const char* resourcePath);

}  // namespace tavio
