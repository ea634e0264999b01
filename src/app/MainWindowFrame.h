#pragma once
// The main window's top-level widget. The skinned host draws all of it and
// handles its input; this class only reports what reaches the widget itself:
// the close that went through (after the host offered it to its owner) and
// local files dropped on it.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace tavio {

class MainWindowFrame : public QWidget {
 public:
  MainWindowFrame();

  void OnClosing(std::function<void()> handler) { onClosing_ = std::move(handler); }
  // Receives the dropped local files, in the order of the drop.
  void OnFilesDropped(std::function<void(const std::vector<std::string>&)> handler) {
    onFilesDropped_ = std::move(handler);
  }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  std::function<void()> onClosing_;
  std::function<void(const std::vector<std::string>&)> onFilesDropped_;
};

}  // namespace tavio
