#pragma once
// Resource-pack pictures for the main window: decoded pictures, and the
// window and tray icon.

#include <QIcon>
#include <string_view>

#include "ui/PictureDecoding.h"
#include "ui/ResourcePack.h"

namespace tavio {

// A null icon when the resource is missing or not a picture.
QIcon ResourceIcon(const ResourcePack& resources, std::string_view name);

}  // namespace tavio
