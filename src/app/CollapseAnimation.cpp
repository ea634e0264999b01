/*
 * Plays the closing animation. CollapseSteps turns the window's rectangle into a list of
 * geometries, and CollapseAnimation walks that list on a single-shot timer, moving and masking a
 * frameless overlay that draws the window's picture. Each timeout applies one step and then waits
 * that step's time. One extra timeout after the last step hides the overlay and calls done, after
 * which Finished is true.
 */
#include "app/CollapseAnimation.h"

#include <QPainter>
#include <QRegion>

namespace tavio {

namespace {
constexpr int kStepWaitMs = 10;
constexpr int kPhaseWaitMs = 30;
constexpr int kNarrowestWidth = 10;
}  // namespace

std::vector<CollapseStep> CollapseSteps(QRect start, int n) {
  std::vector<CollapseStep> steps;
  if (n <= 0) return steps;
  QRect r = start;
  const int w = start.width();
  const int h = start.height();
  for (int i = 0; i < n / 2; ++i) {
    // The shrink per step is integer division, so a window shorter than n pixels gets d = 0 and
    // its vertical steps repeat the start rectangle. Example for 400×300 at (0,0), n = 10: d = 30,
    // and each step moves the top down 30 and takes 60 off the height, ending at top 150 with
    // height 0.
    const int d = h / n;
    r.setTop(r.top() + d);
    r.setHeight(r.height() - d);  // height − 2d in all, keeping the centre line
    steps.push_back({kStepWaitMs, r, false, true});
  }
  // Whatever the vertical steps left, the rectangle becomes 2 px tall at its current top, and this
  // step waits the longer phase pause.
  r.setHeight(2);
  steps.push_back({kPhaseWaitMs, r, true, true});
  // Continuing the example: d = 40, and widths 400, 320, 240, 160 and 80 all pass the test, so
  // five steps end at left 200 with width 0.
  for (int i = 0; i < n / 2 && r.width() >= kNarrowestWidth; ++i) {
    const int d = w / n;
    r = QRect(r.left() + d, r.top(), r.width() - 2 * d, r.height());
    steps.push_back({kStepWaitMs, r, true, true});
  }
  // The last step widens the rectangle by 10 px and heightens it by 3 px on each side and clears
  // the picture. In the example this gives 20×8 at (190, 147).
  steps.push_back({0, r.adjusted(-10, -3, 10, 3), true, false});
  return steps;
}

// A frameless, see-through window drawing the picture scaled to its size.
class CollapseAnimation::PictureWindow : public QWidget {
 public:
  explicit PictureWindow(QImage picture)
      : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint), picture_(std::move(picture)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The overlay is shown without taking focus from other windows, and the stays-on-top flag
    // keeps it above them.
    setAttribute(Qt::WA_ShowWithoutActivating);
  }
  void ClearPicture() {
    // With a null picture, paintEvent draws nothing, so the translucent overlay shows nothing
    // until it is hidden.
    picture_ = {};
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture_);
  }

 private:
  QImage picture_;
};

CollapseAnimation::CollapseAnimation(QWidget& window, const QImage& picture, std::function<void()> done, int n)
    : steps_(CollapseSteps(window.geometry(), n)),
      overlay_(std::make_unique<PictureWindow>(picture)),
      done_(std::move(done)) {
  // The overlay takes the window's geometry before the window is hidden. It appears only if the
  // window was visible. The first step runs from the timer, so the constructor returns at once.
  overlay_->setGeometry(window.geometry());
  if (window.isVisible()) overlay_->show();
  window.hide();
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { OnTimeout(); });
  ScheduleNext();
}

CollapseAnimation::~CollapseAnimation() = default;

const QWidget& CollapseAnimation::Overlay() const { return *overlay_; }

void CollapseAnimation::ScheduleNext() {
  // After the last step the window stays up for a moment before it goes.
  timer_.start(next_ < steps_.size() ? steps_[next_].waitMs : kPhaseWaitMs);
}

void CollapseAnimation::OnTimeout() {
  // This is the extra timeout after the last step. Moving next_ past the end makes Finished true,
  // and since ScheduleNext is not called, no timer runs again.
  if (next_ == steps_.size()) {
    ++next_;
    overlay_->hide();
    if (done_) done_();
    return;
  }
  const CollapseStep& step = steps_[next_++];
  overlay_->setGeometry(step.geometry);
  // An empty QRegion removes any earlier mask, so the whole rectangle shows again.
  overlay_->setMask(step.ellipse ? QRegion(overlay_->rect(), QRegion::Ellipse) : QRegion());
  if (!step.showsPicture) overlay_->ClearPicture();
  ScheduleNext();
}

}  // namespace tavio
