#include "app/MainWindowFrame.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace tavio {

MainWindowFrame::MainWindowFrame() { setAcceptDrops(true); }

void MainWindowFrame::closeEvent(QCloseEvent* event) {
  // The process ends through the closing animation, not through Qt's close.
  event->ignore();
  if (onClosing_) onClosing_();
}

void MainWindowFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindowFrame::dropEvent(QDropEvent* event) {
  std::vector<std::string> files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (url.isLocalFile()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  if (files.empty()) return;
  event->acceptProposedAction();
  if (onFilesDropped_) onFilesDropped_(files);
}

}  // namespace tavio
