#pragma once
// The main window's top-level widget. The skinned host draws all of it and
// handles its input; this class only reports a close that went through
// (after the host offered it to its owner), so the process can end through
// its closing animation, and changes of the window's state.

#include <QWidget>
#include <functional>

namespace tavio {

class MainFrame : public QWidget {
 public:
  void OnClosing(std::function<void()> handler) { onClosing_ = std::move(handler); }
  // Called after the window was minimised, maximised or restored.
  void OnStateChanged(std::function<void()> handler) { onStateChanged_ = std::move(handler); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::function<void()> onClosing_;
  std::function<void()> onStateChanged_;
};

}  // namespace tavio
