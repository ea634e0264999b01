/*
 * Installs itself as an event filter on the window, parented to it. It accepts drag enter and move
 * only when the drag carries at least one local file URL. On drop, it collects those files and
 * hands each to the handler from a zero-delay timer, once the drop event has returned.
 */
#include "playlist/FileDropTarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace tavio {

std::vector<std::string> LocalFilesOf(const QMimeData& data) {
  std::vector<std::string> files;
  if (!data.hasUrls()) return files;
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile()) files.push_back(url.toLocalFile().toStdString());
  }
  return files;
}

FileDropTarget::FileDropTarget(QWidget& window, FileHandler handler)
    : QObject(&window), window_(&window), handler_(std::move(handler)) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
  // Events of any other watched object pass on untouched.
  if (watched != window_) return false;
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDropEvent*>(event);
      // Checking both enter and move keeps the refusal cursor over drags carrying only web links
      // or text. Returning true consumes the event either way.
      if (drag->mimeData() && !LocalFilesOf(*drag->mimeData()).empty()) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // A drop without mime data is consumed but not accepted, and no handler runs.
      if (!drop->mimeData()) return true;
      std::vector<std::string> files = LocalFilesOf(*drop->mimeData());
      drop->acceptProposedAction();
      // After the drop returns: the handler may show a modal box per file.
      QTimer::singleShot(0, this, [this, files = std::move(files)] {
        for (const std::string& file : files) handler_(file);
      });
      return true;
    }
    default:
      return false;
  }
}

}  // namespace tavio
