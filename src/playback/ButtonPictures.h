#pragma once
// Pictures of the resource pack and of songs as images for the drawn buttons.

#include <QImage>
#include <QSizeF>
#include <string_view>

namespace tavio {

class ResourcePack;

// The named resource decoded; a null image when it is missing or not a picture.
QImage ResourceImage(const ResourcePack& pack, std::string_view name);

// A single picture (a song's cover, an artist photo) as the four-frame sprite
// a button draws: every state shows the picture scaled to the button. A null
// image when the bytes are not a picture.
QImage PictureSprite(std::string_view pictureBytes, QSizeF buttonSize);

}  // namespace tavio
