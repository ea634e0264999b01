/*
 * Sets up the main window's look: its icon, and a tray icon where the system has one, the fixed
 * window rectangle, the layered host with this object as its event owner, and the two playlist
 * views. The views are created hidden on the same rectangle. PaintMainWindowBands draws the top
 * and bottom gradient bands from the "界面配置" settings, both from this skin's own host callback and
 * from the main window's.
 */
#include "app/MainWindowSkin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "base/FileIo.h"

namespace tavio {
namespace {

constexpr QRect kMainWindowRect(100, 100, 371, 688);
constexpr int kCaptionMask = 122;  // close, minimise, menu, skin, window icon
// 64 << 20 is 67,108,864 bytes, the most of a background picture that is read.
constexpr std::size_t kMaxBackgroundBytes = 64u << 20;
const QString kTitle = QStringLiteral("Tavio 2014");

// A resource that does not decode gives an empty icon rather than a null pixmap.
QIcon IconFromResource(const std::string& bytes) {
  QPixmap pixmap;
  pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
  return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

QImage ImageFromResource(const std::string& bytes) {
  return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

QColor BandColor(const ConfigStore& settings, std::string_view colorKey, int alpha) {
  return QColor::fromRgba(ColorRefToArgb(settings.ReadIntSetting(kConfigIni, "界面配置", colorKey), alpha, true));
}

}  // namespace

void PaintMainWindowBands(QPainter& canvas, int width, int height, const ConfigStore& settings) {
  const int topAlpha = settings.ReadIntSetting(kConfigIni, "界面配置", "播放器上半配色透明度");
  // The top band runs from the configured opacity at y 0 to fully transparent at y 50.
  QLinearGradient top(0, 0, 0, 50);
  top.setColorAt(0, BandColor(settings, "播放器上半配色", topAlpha));
  top.setColorAt(1, BandColor(settings, "播放器上半次配色", 0));
  canvas.fillRect(QRectF(0, 0, width, 50), top);

  const int bottomAlpha = settings.ReadIntSetting(kConfigIni, "界面配置", "播放器下半次配色透明度");
  // The fade runs the other way: transparent at height - 150, configured opacity at the bottom.
  // With a content height of 688 the band covers y 538 to 688.
  QLinearGradient bottom(0, height - 150, 0, height);
  bottom.setColorAt(0, BandColor(settings, "播放器下半配色", 0));
  bottom.setColorAt(1, BandColor(settings, "播放器下半次配色", bottomAlpha));
  canvas.fillRect(QRectF(0, height - 150, width, 150), bottom);
}

MainWindowSkin::MainWindowSkin(QWidget& window, const ConfigStore& settings, const ResourcePack& resources)
    : settings_(settings) {
  const QIcon icon = IconFromResource(resources.GetResource("图标.ico"));
  window.setWindowIcon(icon);
  // Without a tray, tray_ stays null.
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    tray_ = std::make_unique<QSystemTrayIcon>(icon);
    tray_->setToolTip(kTitle);
    tray_->show();
  }
  window.setGeometry(kMainWindowRect);

  // The same owner callback goes to the host and to both lists; it captures this, so the skin must
  // outlive the host and lists it owns.
  const OwnerCallback owner = [this](const HostEvent& event) { return OnHostEvent(event); };
  HostOptions options;
  options.captionFlags = kCaptionMask;
  options.resizable = false;
  options.alpha = settings.ReadIntSetting(kAeroIni, "窗口Aero", "透明度");
  options.owner = owner;
  host_.Attach(window, std::move(options));

  const SettingReader listSettings = [&settings](std::string_view section, std::string_view key) {
    return settings.ReadIntSetting(kConfigIni, section, key);
  };
  // At 62,55 with a size of 301 by 438 (371 - 70 and 688 - 250).
  const QRectF listBounds(62, 55, kMainWindowRect.width() - 70, kMainWindowRect.height() - 250);
  const QImage playingIcon = ImageFromResource(resources.GetResource("播放列表_播放.png"));
  for (PlaylistView* list : {&localList_, &onlineList_}) {
    list->Create(host_, listBounds, playingIcon, owner, listSettings);
    list->SetVisible(false);
  }
}

void MainWindowSkin::ApplySavedBackground() {
  const std::string pictureName = settings_.ReadSetting(kConfigIni, "全局配置", "全局背景");
  std::string picture;
  // An empty name skips the read; a failed or oversized read also leaves the picture empty through
  // value_or.
  if (!pictureName.empty()) {
    picture = ReadWholeFile(settings_.runDirectory().Resolve(pictureName), kMaxBackgroundBytes).value_or("");
  }
  // The stored integer is passed on bit for bit as an unsigned colour value.
  const auto colorRef = static_cast<std::uint32_t>(settings_.ReadIntSetting(kConfigIni, "全局配置", "全局颜色"));
  host_.SetBackground(QByteArray::fromStdString(picture), colorRef, false);
}

// Returns 0 for every message; only painting is handled.
int MainWindowSkin::OnHostEvent(const HostEvent& event) {
  if (event.message == kPaintBackground && event.canvas) {
    PaintMainWindowBands(*event.canvas, event.contentWidth, event.contentHeight, settings_);
  }
  return 0;
}

}  // namespace tavio
