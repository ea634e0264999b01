#pragma once
// Docking the main window to a screen edge with auto-hide: while it is on,
// a window pushed past the top, left or right edge of its screen slides out
// of sight once the pointer leaves it, leaving a strip to grab, and slides
// back when the pointer touches that edge.

#include <QPoint>
#include <QRect>
#include <QTimer>
#include <functional>

namespace tavio {

class ConfigStore;

// The window's rectangle, the pointer and the available area of the screen
// the window is on, all in desktop coordinates.
struct DockScene {
  QRect window;
  QPoint pointer;
  QRect screenArea;
  int peekHeight = 0;  // "粘合像素": what stays visible at the top edge
};

// The window's top-left after one tick's eight checks, run in order, each on
// the position the previous ones left. The checks measure from the screen
// area's top-left corner, so docking works on every screen of a desktop.
QPoint DockedPosition(const DockScene& scene);

// Runs the checks on a 50 ms timer while "粘合" is "真", against the screen
// the window is on. Where the window system does not let applications place
// windows, it never starts.
class EdgeDocker {
 public:
  EdgeDocker(QWidget& window, ConfigStore& settings);

  // Starts or stops the timer by the stored setting; the player calls it at
  // start-up and whenever the settings may have changed.
  void Follow();
  bool Running() const { return timer_.isActive(); }
  // One tick: re-reads the setting, stops when it is off, else docks.
  void Tick();

 private:
  QWidget& window_;
  ConfigStore& settings_;
  QTimer timer_;
};

}  // namespace tavio
