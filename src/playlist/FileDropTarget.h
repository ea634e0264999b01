#pragma once
// Makes a window accept local files dragged onto it. Each dropped file is
// handed on once the drop itself has finished, so a handler may open a modal
// box without holding the drag source waiting.

#include <QObject>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

class QMimeData;
class QWidget;

namespace tavio {

// The local files of a drag, in order; anything that is not a local file
// (web links, text) is left out.
std::vector<std::string> LocalFilesOf(const QMimeData& data);

class FileDropTarget : public QObject {
 public:
  using FileHandler = std::function<void(const std::string& path)>;

  // Turns on drops for window and watches its drag events; handler gets each file.
  FileDropTarget(QWidget& window, FileHandler handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> window_;
  FileHandler handler_;
};

}  // namespace tavio
