#pragma once
// Dresses the player's main window at start-up: the window icon, the window
// rectangle, and the skinned host with the close, minimise, menu and skin
// buttons at the opacity of "Aero.ini". The main window's owner callback
// receives the host's notifications; PaintMainWindowBands is what it draws
// on a rebuilt background.

#include <QWidget>

#include "config/ConfigStore.h"
#include "ui/LayeredHost.h"
#include "ui/ResourcePack.h"

namespace tavio {

class MainSkin {
 public:
  // The window keeps its caption and cursor; everything else is set here.
  MainSkin(QWidget& window, const ConfigStore& settings, const ResourcePack& resources, OwnerCallback owner);

  LayeredHost& Host() { return host_; }

 private:
  LayeredHost host_;
};

// The main window's fixed decorations on its background canvas: a band fading
// down from the top 50 pixels and one fading up over the bottom 150, in the
// colours and opacities of "界面配置".
void PaintMainWindowBands(QPainter& canvas, int width, int height, const ConfigStore& settings);

// A stored colour setting ("全局颜色") as a 0x00BBGGRR value: its leading
// decimal digits, 0 when there are none.
std::uint32_t ColorRefFromText(std::string_view text);

}  // namespace tavio
