#pragma once
// The volume popup's drawn horizontal slider: a track filled up to the
// volume, a round knob, and the percentage to its right. Pressing or dragging
// on the track sets the volume, the wheel moves it by kVolumeWheelStep.

#include <QWidget>
#include <functional>

namespace tavio {

inline constexpr int kVolumeWheelStep = 5;

// The volume after turning the wheel by notches (positive: away from the
// user, louder): kVolumeWheelStep per notch, clamped to 0-100.
int SteppedVolume(int volume, int notches);

class VolumeStrip : public QWidget {
 public:
  // Told each change made by the user: the new volume and whether a drag goes on.
  using Changed = std::function<void(int volume, bool dragging)>;

  VolumeStrip(QWidget& parent, Changed changed);

  int Volume() const { return volume_; }
  // Shows a volume set elsewhere; does not report it.
  void SetVolume(int volume);
  bool Dragging() const { return dragging_; }
  // The track, in the strip's coordinates.
  QRectF Track() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int VolumeAt(qreal x) const;
  void Change(int volume, bool dragging);

  Changed changed_;
  int volume_ = 0;
  bool dragging_ = false;
  int wheelRest_ = 0;  // eighths of a degree short of a whole notch (fine-grained wheels)
};

}  // namespace tavio
