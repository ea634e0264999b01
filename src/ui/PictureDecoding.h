#pragma once
// Encoded pictures (of the resource pack, of songs' tags, of files) as images
// for the drawn controls.

#include <QImage>
#include <string_view>

namespace tavio {

class ResourcePack;

// Encoded picture bytes (PNG, JPEG, BMP, GIF) decoded; a null image when they are not a picture.
QImage DecodePicture(std::string_view bytes);

// The named resource decoded; a null image when it is missing or not a picture.
QImage ResourcePicture(const ResourcePack& pack, std::string_view name);

}  // namespace tavio
