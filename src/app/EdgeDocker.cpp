/*
 * Every 50 ms tick, works out where the main window should sit from its frame, the pointer and its
 * screen's available area, and moves it there. Follow starts the timer only when the setting is on
 * and the window system lets applications place windows. Tick re-reads the setting on each tick
 * and stops the timer once it is off, so turning it off takes effect within one tick.
 * DockedPosition is a pure function of a DockScene, so Tick only gathers the inputs and moves the
 * window.
 */
#include "app/EdgeDocker.h"

#include <QCursor>
#include <QScreen>
#include <QWidget>
#include <charconv>

#include "config/ConfigStore.h"
#include "ui/WindowPlacement.h"

namespace tavio {
namespace {

constexpr int kTickMs = 50;
constexpr std::string_view kDockSection = "靠边自动粘合";

bool DockingOn(const ConfigStore& settings) { return settings.ReadSetting(kConfigIni, kDockSection, "粘合") == "真"; }

int PeekHeight(const ConfigStore& settings) {
  const std::string text = settings.ReadSetting(kConfigIni, kDockSection, "粘合像素");
  int pixels = 0;
  // Text that does not begin with digits leaves pixels at 0; anything after the digits is ignored,
  // so "8px" reads as 8.
  std::from_chars(text.data(), text.data() + text.size(), pixels);
  return pixels;
}

}  // namespace

QPoint DockedPosition(const DockScene& scene) {
  const QPoint origin = scene.screenArea.topLeft();
  // Coordinates are taken relative to the screen area, so on a monitor whose area starts at x =
  // 1920 the left edge gives l = 0.
  int l = scene.window.x() - origin.x();
  int t = scene.window.y() - origin.y();
  const int wd = scene.window.width();
  const int ht = scene.window.height();
  const int sw = scene.screenArea.width();
  const int sh = scene.screenArea.height();
  const int mx = scene.pointer.x() - origin.x();
  const int my = scene.pointer.y() - origin.y();

  // Out past the top-left or top-right corner: back onto the screen first.
  if (l < 0 && t < 0) {
    l = 0;
    // A window past the top-left corner is pulled back onto the screen before any edge check runs.
    t = 1;
  }
  if (l >= sw - wd && t < 0) {
    l = sw - wd - 1;
    t = 5;
  }
  // Top edge.
  if (t < 0 && l < mx && mx < l + wd && my <= 2) t = 0;
  // Hide at the top: the window is at or above the top and fully within the width, and the pointer
  // is outside it. A 688-high window with a peek of 5 gets t = -683, so 5 rows stay visible.
  if (t <= 0 && 0 < l && l < sw - wd && (mx < l || mx > l + wd || my > t + ht)) t = scene.peekHeight - ht;
  // Left edge.
  if (l < 0 && t < my && my < t + ht && mx <= 2) l = 5;
  // Hide at the left leaves 3 columns; a 371-wide window gets l = -368. The reveal just above sets
  // l = 5, so this check fails on the same tick.
  if (l <= 0 && 0 < t && t < sh - ht && (my < t || my > t + ht || mx > wd)) l = 3 - wd;
  // Right edge.
  if (mx > sw - 3 && t < my && my < t + ht) l = sw - wd;
  // Hide at the right leaves 3 columns at sw - 3; after the reveal just above, the pointer is past
  // sw - 3, so this check does not undo it.
  if (l >= sw - wd && 0 < t && t < sh - ht && (my < t || my > t + ht || mx < sw - wd)) l = sw - 3;
  return QPoint(l, t) + origin;
}

EdgeDocker::EdgeDocker(QWidget& window, ConfigStore& settings) : window_(window), settings_(settings) {
  timer_.setInterval(kTickMs);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

void EdgeDocker::Follow() {
  if (DockingOn(settings_) && WindowSystemPlacesWindows()) {
    // Starting only an inactive timer keeps repeated Follow calls from restarting the interval.
    if (!timer_.isActive()) timer_.start();
  } else {
    timer_.stop();
  }
}

void EdgeDocker::Tick() {
  if (!DockingOn(settings_)) {
    timer_.stop();
    return;
  }
  // A hidden window is skipped, but the timer keeps running.
  if (!window_.isVisible()) return;
  QScreen* screen = window_.screen();
  if (!screen) return;
  const DockScene scene{.window = window_.frameGeometry(),
                        .pointer = QCursor::pos(),
                        .screenArea = screen->availableGeometry(),
                        .peekHeight = PeekHeight(settings_)};
  const QPoint docked = DockedPosition(scene);
  // The window is moved only when the position differs, not on every tick.
  if (docked != window_.frameGeometry().topLeft()) window_.move(docked);
}

}  // namespace tavio
