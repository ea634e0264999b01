#include "app/AfterFirstFrame.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tavio {

AfterFirstFrame::AfterFirstFrame(QWidget& window, std::function<void()> call) : call_(std::move(call)) {
  window.installEventFilter(this);
}

bool AfterFirstFrame::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    // Queued, so the frame being painted is flushed to the screen first.
    QTimer::singleShot(0, this, [this] { call_(); });
  }
  return false;
}

}  // namespace tavio
