#pragma once
// The closing animation of the main window: a picture of the window shrinks
// towards its horizontal centre line, becomes a thin ellipse, narrows towards
// its middle and disappears. The window itself is hidden at once; a frameless
// overlay shows its last picture while the steps play on a timer, so nothing
// pumps the event loop from inside a handler.

#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace tavio {

struct CollapseStep {
  int waitMs;         // pause before the step
  QRect geometry;     // window rectangle after it
  bool ellipse;       // the window is cut to the ellipse of its rectangle
  bool showsPicture;  // the window still shows its picture
};

// The steps for a window at `start` with n steps (the player uses 10): n / 2
// vertical steps, the flat ellipse, at most n / 2 horizontal steps while the
// width is at least 10, then the picture is cleared and the rest grows a little
// before the window hides.
std::vector<CollapseStep> CollapseSteps(QRect start, int n);

class CollapseAnimation {
 public:
  // Hides `window`, plays the steps over its picture and then calls done.
  CollapseAnimation(QWidget& window, const QImage& picture, std::function<void()> done, int n = 10);
  ~CollapseAnimation();

  bool Finished() const { return next_ > steps_.size(); }
  // The window showing the picture while the steps play.
  const QWidget& Overlay() const;

 private:
  class PictureWindow;
  void ScheduleNext();
  void OnTimeout();

  std::vector<CollapseStep> steps_;
  std::size_t next_ = 0;
  std::unique_ptr<PictureWindow> overlay_;
  std::function<void()> done_;
  QTimer timer_;
};

}  // namespace tavio
