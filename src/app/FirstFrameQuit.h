#pragma once
// For start-up timing: ends the event loop as soon as the window has painted
// its first frame (the switch --quit-after-first-frame, not a user feature).

#include <QObject>

class QWidget;

namespace tavio {

class FirstFrameQuit : public QObject {
 public:
  // Install after the window's host, so this sees the paint before the host takes it.
  explicit FirstFrameQuit(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool painted_ = false;
};

}  // namespace tavio
