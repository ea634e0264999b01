#include "app/MainFrame.h"

#include <QCloseEvent>

namespace tavio {

void MainFrame::closeEvent(QCloseEvent* event) {
  // The process ends through the closing animation, not through Qt's close.
  event->ignore();
  if (onClosing_) onClosing_();
}

void MainFrame::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange && onStateChanged_) onStateChanged_();
}

}  // namespace tavio
