#pragma once
// Notes when each paint of a window has ended: the probes time the work
// their commands cause up to the frame that shows it.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <chrono>
#include <functional>

namespace tavio::bench {

using Clock = std::chrono::steady_clock;

inline double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget& window) { window.installEventFilter(this); }
  std::function<void(Clock::time_point painted)> onPainted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    static_cast<QWidget*>(watched)->removeEventFilter(this);
    QCoreApplication::sendEvent(watched, event);  // the window's own paint, then the time
    static_cast<QWidget*>(watched)->installEventFilter(this);
    if (onPainted) onPainted(Clock::now());
    return true;
  }
};

}  // namespace tavio::bench
