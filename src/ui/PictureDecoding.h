#pragma once
// Encoded pictures (of the resource pack, of songs' tags, of files) as images
// for the drawn controls.

#include <QImage>
#include <string_view>

namespace tavio {

class ResourcePack;

// Encoded picture bytes (PNG, JPEG, BMP, GIF) decoded; a null image when they are not a picture.
QImage DecodePicture(std::string_view bytes);

// Pictures whose header claims more pixels are not decoded: a cover or an
// artist picture is drawn a few hundred pixels wide, and a small file can
// claim a picture of gigabytes.
inline constexpr qint64 kMaxPicturePixels = qint64{40} << 20;

// Like DecodePicture for pictures of songs and downloads: one larger than box
// is decoded straight to the size that fits in box (keeping its shape), so it
// costs what is drawn; a null image when the bytes are not a picture or claim
// more than kMaxPicturePixels.
QImage DecodePictureToFit(std::string_view bytes, QSize box);

// The named resource decoded; a null image when it is missing or not a picture.
QImage ResourcePicture(const ResourcePack& pack, std::string_view name);

}  // namespace tavio
