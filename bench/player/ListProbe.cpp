// Scrolling a long local playlist and saving it at close, in the dressed main
// window on page 1 with the window's whole start-up sequence, on the display
// of $DISPLAY. Each scroll step is sent to the window as the desktop would
// send it, and timed from the event until the end of the paint of the frame
// that shows it:
// - the wheel, a notch down at a time (a row each);
// - a drag of the scroll bar's thumb, a few pixels at a time, each step a
//   page of rows not seen before (the thumb stands for thousands of rows).
// Then the window's close request is answered as it is when the user closes
// it, which saves the play state and the list; that is timed too.
//
// list-probe RUNDIR EXPECTED_ROWS STEPS
// Prints key=value lines: rows, wheel_frame_ms and wheel_worst_ms (median and
// slowest frame of the wheel), drag_frame_ms and drag_worst_ms (the same for
// the drag), save_ms. Exits 1 when the list did not hold the rows expected or
// a step drew no frame.

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "PaintWatch.h"
#include "app/MainWindow.h"
#include "base/RunDirectory.h"
#include "playback/AudioEngine.h"
#include "player/LauncherEntryProgress.h"
#include "ui/FontSubstitutes.h"
#include "ui/ImageTransfer.h"
#include "ui/UiMessages.h"

namespace {

using tavio::bench::Clock;
using tavio::bench::MsBetween;

// Sends one step at a time and waits for the frame that shows it before the
// next, so every figure is one frame's work alone.
class StepTimer {
 public:
  std::function<void(int step)> sendStep;  // makes the step happen
  std::function<void()> done;

  void Run(int steps) {
    steps_ = steps;
    frames_.clear();
    Next();
  }
  void Painted(Clock::time_point painted) {
    if (!waiting_) return;
    waiting_ = false;
    frames_.push_back(MsBetween(sent_, painted));
    // A pause between steps, as between the notches of a wheel turned by hand.
    QTimer::singleShot(10, [this] { Next(); });
  }
  bool Waiting() const { return waiting_; }
  double Median() const {
    std::vector<double> sorted = frames_;
    std::sort(sorted.begin(), sorted.end());
    return sorted.empty() ? 0 : sorted[sorted.size() / 2];
  }
  double Worst() const { return frames_.empty() ? 0 : *std::max_element(frames_.begin(), frames_.end()); }

 private:
  void Next() {
    if (static_cast<int>(frames_.size()) == steps_) {
      done();
      return;
    }
    waiting_ = true;
    sent_ = Clock::now();
    sendStep(static_cast<int>(frames_.size()));
  }

  int steps_ = 0;
  bool waiting_ = false;
  Clock::time_point sent_;
  std::vector<double> frames_;
};

void SendMouse(QWidget& window, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, window.mapToGlobal(at), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(&window, &event);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace tavio;
  if (argc != 4) {
    std::fprintf(stderr, "usage: list-probe RUNDIR EXPECTED_ROWS STEPS\n");
    return 2;
  }
  ImageTransferOverConnection transfer;
  QApplication application(argc, argv);
  transfer.Connected();
  InstallFontSubstitutes();
  const RunDirectory runDirectory{std::filesystem::path(argv[1])};
  const int expectedRows = std::atoi(argv[2]);
  const int steps = std::atoi(argv[3]);

  AudioEngine engine;
  engine.Init();
  LauncherEntryProgress taskbar(QStringLiteral("tavio.desktop"));
  MainWindow window(runDirectory, {.engine = engine, .taskbar = taskbar});
  PlaylistView& list = window.Controls().localList;
  QWidget& frame = window.Window();
  window.Start();

  StepTimer wheel;
  StepTimer drag;
  bench::PaintWatch watch(frame);
  bool started = false;
  watch.onPainted = [&](Clock::time_point painted) {
    wheel.Painted(painted);
    drag.Painted(painted);
    if (started) return;
    started = true;
    // The window is on the screen: give it a moment to settle, then scroll the list.
    QTimer::singleShot(500, [&] {
      if (list.RowCount() != expectedRows) {
        std::fprintf(stderr, "list-probe: the list holds %d rows, not %d\n", list.RowCount(), expectedRows);
        QCoreApplication::exit(1);
        return;
      }
      window.Host().SetFocusElement(list.Id());  // the wheel scrolls the focused list
      QTimer::singleShot(300, [&] { wheel.Run(steps); });
    });
  };

  const QRectF bounds = list.Bounds();
  const QPointF middle = bounds.center();
  wheel.sendStep = [&](int) {
    QWheelEvent event(middle, frame.mapToGlobal(middle), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&frame, &event);
  };
  // The thumb is held from the bar's top and moved down the bar; each step lands on new rows.
  const qreal barX = bounds.right() - 4;
  const qreal travel = bounds.height() - 16;
  drag.sendStep = [&](int step) {
    const qreal y = bounds.top() + 8 + travel * (step + 1) / steps;
    SendMouse(frame, QEvent::MouseMove, QPointF(barX, y), Qt::LeftButton);
  };
  wheel.done = [&] {
    SendMouse(frame, QEvent::MouseButtonPress, QPointF(barX, bounds.top() + 8), Qt::LeftButton);
    QTimer::singleShot(300, [&] { drag.Run(steps); });
  };
  drag.done = [&] {
    SendMouse(frame, QEvent::MouseButtonRelease, QPointF(barX, bounds.bottom() - 8), Qt::NoButton);
    const Clock::time_point closing = Clock::now();
    window.OnHostEvent(HostEvent{.host = window.Host(), .message = kCloseRequest, .argument = 0});
    const double saveMs = MsBetween(closing, Clock::now());
    std::printf("rows=%d\nwheel_frame_ms=%.2f\nwheel_worst_ms=%.2f\ndrag_frame_ms=%.2f\ndrag_worst_ms=%.2f\nsave_ms=%.1f\n",
                list.RowCount(), wheel.Median(), wheel.Worst(), drag.Median(), drag.Worst(), saveMs);
    QCoreApplication::exit(0);
  };
  QTimer::singleShot(120'000, [&] {
    std::fprintf(stderr, "list-probe: %s\n",
                 wheel.Waiting() || drag.Waiting() ? "a step drew no frame" : "the list did not finish in time");
    QCoreApplication::exit(1);
  });

  return QApplication::exec();
}
