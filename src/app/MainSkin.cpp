/*
 * Paints the main window's top and bottom gradient bands in colours from "界面配置", and sets up the
 * main window's host. It sets the window icon and the start-up rectangle, the caption buttons and
 * a fixed size, and takes the window's transparency from "窗口Aero". ColorRefFromText parses a
 * stored colour number.
 */
#include "app/MainSkin.h"

#include <QLinearGradient>
#include <QPainter>
#include <charconv>

#include "app/MainLayout.h"
#include "app/ResourceImages.h"

namespace tavio {
namespace {

constexpr int kCaptionMask = 122;  // close, minimise, menu, skin, window icon

QColor BandColor(const ConfigStore& settings, std::string_view colorKey, int alpha) {
  return QColor::fromRgba(ColorRefToArgb(settings.ReadIntSetting(kConfigIni, "界面配置", colorKey), alpha, true));
}

}  // namespace

void PaintMainWindowBands(QPainter& canvas, int width, int height, const ConfigStore& settings) {
  const int topAlpha = settings.ReadIntSetting(kConfigIni, "界面配置", "播放器上半配色透明度");
  // The top band is 50 pixels high and fades from the configured alpha to 0 at its lower edge.
  QLinearGradient top(0, 0, 0, 50);
  top.setColorAt(0, BandColor(settings, "播放器上半配色", topAlpha));
  top.setColorAt(1, BandColor(settings, "播放器上半次配色", 0));
  canvas.fillRect(QRectF(0, 0, width, 50), top);

  const int bottomAlpha = settings.ReadIntSetting(kConfigIni, "界面配置", "播放器下半次配色透明度");
  // The bottom band covers the last 150 pixels (from y = 538 at height 688) and fades in from 0 to
  // its configured alpha at the bottom.
  QLinearGradient bottom(0, height - 150, 0, height);
  bottom.setColorAt(0, BandColor(settings, "播放器下半配色", 0));
  bottom.setColorAt(1, BandColor(settings, "播放器下半次配色", bottomAlpha));
  canvas.fillRect(QRectF(0, height - 150, width, 150), bottom);
}

MainSkin::MainSkin(QWidget& window, const ConfigStore& settings, const ResourcePack& resources, OwnerCallback owner) {
  window.setWindowIcon(ResourceIcon(resources, "图标.ico"));
  window.setGeometry(kMainWindowRect.toRect());

  HostOptions options;
  options.captionFlags = kCaptionMask;
  options.resizable = false;
  options.alpha = settings.ReadIntSetting(kAeroIni, "窗口Aero", "透明度");
  options.owner = std::move(owner);
  host_.Attach(window, std::move(options));
}

std::uint32_t ColorRefFromText(std::string_view text) {
  std::uint32_t value = 0;
  const auto begin = text.data();
  // Only decimal digits parse; a leading sign or other character gives an error and 0, while
  // "123abc" yields 123 because trailing text is ignored.
  const auto [end, error] = std::from_chars(begin, begin + text.size(), value);
  return error == std::errc() ? value : 0;
}

}  // namespace tavio
