#pragma once
// Calls a function once the window has painted its first frame and the frame
// has been flushed to the screen: for start-up work that must not hold the
// window back, and for start-up timing (the switch --quit-after-first-frame,
// not a user feature, ends the event loop from here).

#include <QObject>
#include <functional>

class QWidget;

namespace tavio {

class AfterFirstFrame : public QObject {
 public:
  // Install after the window's host, so this sees the paint before the host takes it.
  AfterFirstFrame(QWidget& window, std::function<void()> call);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void()> call_;
  bool painted_ = false;
};

}  // namespace tavio
