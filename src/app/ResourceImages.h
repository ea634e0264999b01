#pragma once
// Resource-pack pictures for the main window: the decoded images come from
// the player's button pictures; this adds the window and tray icon.

#include <QIcon>
#include <string_view>

#include "playback/ButtonPictures.h"
#include "ui/ResourcePack.h"

namespace tavio {

// A null icon when the resource is missing or not a picture.
QIcon ResourceIcon(const ResourcePack& resources, std::string_view name);

}  // namespace tavio
