#pragma once
// One window of a kind at a time. The slot makes its window with its factory
// the first time it opens and whenever the previous one is gone, hands a
// window already on screen to a "to the front" step instead of making
// another, and owns what it made.
//
// What closing does is the slot's kind:
// - ClosedWindow::Kept: closing hides the window; the next opening shows the
//   same window again.
// - ClosedWindow::Deleted: the window is deleted once it has closed
//   (Qt::WA_DeleteOnClose), from the event loop after its close event has
//   returned, so code that runs in the close event after the close (a closed
//   handler, a flush) never meets a deleted window. A window closed but not
//   yet deleted counts as gone: the next opening deletes it and makes a new one.
//
// A window deleted by someone else (its parent, its own close) leaves the
// slot empty; the slot deletes whatever is left when it goes.

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace tavio {

enum class ClosedWindow { Kept, Deleted };

// What opening a window that is on screen does unless told otherwise.
inline void RaiseAndActivate(QWidget& window) {
  window.raise();
  window.activateWindow();
}

template <typename Window>
class SingleWindow {
 public:
  using Factory = std::function<std::unique_ptr<Window>()>;
  using Step = std::function<void(Window&)>;

  SingleWindow(ClosedWindow kind, Factory create) : kind_(kind), create_(std::move(create)) {}
  ~SingleWindow() { Delete(); }
  SingleWindow(const SingleWindow&) = delete;
  SingleWindow& operator=(const SingleWindow&) = delete;

  // Opens the window: one that is not on screen (made now, or a kept one that
  // was closed) goes through show; one on screen through toFront.
  Window& Open(const Step& show, const Step& toFront = RaiseAndActivate) {
    if (IsOpen()) {
      toFront(*window_);
      return *window_;
    }
    if (!window_ || kind_ == ClosedWindow::Deleted) Make();
    show(*window_);
    return *window_;
  }

  // On screen; a window fading out before it closes still is.
  bool IsOpen() const { return window_ && window_->isVisible(); }
  // Null before the first opening and once the window is deleted.
  Window* Get() const { return window_.data(); }

  // Closes the window as its close button would.
  void Close() {
    if (window_) window_->close();
  }
  // Deletes the window now. Not from the window's own event handlers: a
  // closing window of the Deleted kind goes by itself.
  void Delete() { delete window_.data(); }

 private:
  void Make() {
    Delete();
    std::unique_ptr<Window> made = create_();
    if (kind_ == ClosedWindow::Deleted) made->setAttribute(Qt::WA_DeleteOnClose);
    // From here the slot owns it: Delete, or Qt after a close of the Deleted kind.
    window_ = made.release();
  }

  ClosedWindow kind_;
  Factory create_;
  QPointer<Window> window_;
};

}  // namespace tavio
