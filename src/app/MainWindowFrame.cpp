#include "app/MainWindowFrame.h"

#include <QCloseEvent>

namespace tavio {

void MainWindowFrame::closeEvent(QCloseEvent* event) {
  // The process ends through the closing animation, not through Qt's close.
  event->ignore();
  if (onClosing_) onClosing_();
}

}  // namespace tavio
