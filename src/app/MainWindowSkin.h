#pragma once
// Dresses the player's main window at start-up: window icon and tray icon,
// the window rectangle, the skinned host with the close, minimise, menu and
// skin buttons at the opacity of "Aero.ini", the background chosen in the
// settings, the gradient bands at the top and bottom, and the local and online
// playlist views (created hidden; the page switch shows one of them).

#include <QSystemTrayIcon>
#include <QWidget>
#include <memory>

#include "config/ConfigStore.h"
#include "ui/LayeredHost.h"
#include "ui/PlaylistView.h"
#include "ui/ResourcePack.h"

namespace tavio {

class MainWindowSkin {
 public:
  // The window keeps its caption and cursor; everything else is set here.
  MainWindowSkin(QWidget& window, const ConfigStore& settings, const ResourcePack& resources);

  LayeredHost& Host() { return host_; }
  PlaylistView& LocalList() { return localList_; }
  PlaylistView& OnlineList() { return onlineList_; }

  // Shows the background that "全局背景" and "全局颜色" name.
  void ApplySavedBackground();

 private:
  int OnHostEvent(const HostEvent& event);

  const ConfigStore& settings_;
  std::unique_ptr<QSystemTrayIcon> tray_;
  LayeredHost host_;
  PlaylistView localList_;
  PlaylistView onlineList_;
};

// The main window's fixed decorations on its background canvas: a band fading
// down from the top 50 pixels and one fading up over the bottom 150, in the
// colours and opacities of "界面配置".
void PaintMainWindowBands(QPainter& canvas, int width, int height, const ConfigStore& settings);

}  // namespace tavio
