// The least any Qt window on this display costs for an animation like the
// spectrum view's: a frameless, translucent window of the main window's size
// repaints one region at a fixed interval, each frame a plain fill sent to the
// X server as the player sends its pixels. Nothing is analysed and nothing is
// composed, so what this costs is the toolkit's and the window system's share
// of every frame, which no drawing code in the player can save.
//
// repaint-floor WIDTH HEIGHT X Y W H INTERVAL_MS
//   the window's size, the repainted region within it, and the time between frames

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "ui/ImageTransfer.h"

namespace {

class FloorWindow : public QWidget {
 public:
  explicit FloorWindow(QRect region) : region_(region) {
    setWindowFlag(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
  }
  void NextFrame() {
    ++frame_;
    update(region_);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), QColor(40, 40, 40, 230));
    painter.fillRect(region_, QColor(frame_ % 256, 160, 255 - frame_ % 256, 200));
  }

 private:
  QRect region_;
  int frame_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: repaint-floor WIDTH HEIGHT X Y W H INTERVAL_MS\n");
    return 2;
  }
  int values[7];
  for (int i = 0; i < 7; ++i) values[i] = std::atoi(argv[i + 1]);
  tavio::ImageTransferOverConnection transfer;
  QApplication app(argc, argv);
  transfer.Connected();
  FloorWindow window(QRect(values[2], values[3], values[4], values[5]));
  window.resize(values[0], values[1]);
  window.show();
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, &window, &FloorWindow::NextFrame);
  timer.start(values[6]);
  return app.exec();
}
