#pragma once
// Pictures and icons of the resource pack as Qt images. A missing or
// undecodable resource gives a null image, which controls draw as nothing.

#include <QIcon>
#include <QImage>
#include <string_view>

#include "ui/ResourcePack.h"

namespace tavio {

QImage ResourceImage(const ResourcePack& resources, std::string_view name);
QIcon ResourceIcon(const ResourcePack& resources, std::string_view name);

}  // namespace tavio
