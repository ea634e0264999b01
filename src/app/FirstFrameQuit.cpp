#include "app/FirstFrameQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tavio {

FirstFrameQuit::FirstFrameQuit(QWidget& window) { window.installEventFilter(this); }

bool FirstFrameQuit::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    // Queued, so the frame being painted is flushed to the screen first.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
  }
  return false;
}

}  // namespace tavio
