/*
 * Draws the volume slider and turns the mouse and the wheel into volume changes. A left press
 * starts a drag, moves with the left button held go on with it, and the release ends it. Each of
 * these goes through Change, which sets the shown volume and calls changed only for a real move or
 * the end of a drag. The wheel adds up partial turns in wheelRest_ and steps only by whole
 * notches. SetVolume shows a value without reporting it.
 */
#include "app/VolumeStrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "ui/DrawStyledText.h"

namespace tavio {
namespace {

constexpr qreal kTrackLeft = 6;
constexpr qreal kTrackWidth = 76;
constexpr qreal kTrackHeight = 4;
constexpr qreal kKnobRadius = 6;
constexpr qreal kTextLeft = kTrackLeft + kTrackWidth + 10;
constexpr int kNotch = 120;  // eighths of a degree per wheel notch

}  // namespace

// For example, 98 with one notch gives 103, which is clamped to 100; -2 notches from 7 give 0.
int SteppedVolume(int volume, int notches) { return std::clamp(volume + notches * kVolumeWheelStep, 0, 100); }

VolumeStrip::VolumeStrip(QWidget& parent, Changed changed) : QWidget(&parent), changed_(std::move(changed)) {
  setObjectName(QStringLiteral("VolumeStrip"));
  setCursor(Qt::PointingHandCursor);
}

void VolumeStrip::SetVolume(int volume) {
  volume = std::clamp(volume, 0, 100);
  if (volume == volume_) return;
  volume_ = volume;
  update();
}

QRectF VolumeStrip::Track() const {
  return QRectF(kTrackLeft, (height() - kTrackHeight) / 2, kTrackWidth, kTrackHeight);
}

int VolumeStrip::VolumeAt(qreal x) const {
  // Maps an x on the track to a percentage: x = 44 gives (44 - 6) / 76 * 100 = 50. Points left of
  // the track give 0 and points past its right end (82) give 100.
  return std::clamp(static_cast<int>(std::lround((x - kTrackLeft) / kTrackWidth * 100)), 0, 100);
}

void VolumeStrip::Change(int volume, bool dragging) {
  dragging_ = dragging;
  // Compared before SetVolume, which overwrites volume_.
  const bool moved = volume != volume_;
  SetVolume(volume);
  // The end of a drag is reported even without a last move, so its value is written at once.
  if ((moved || !dragging) && changed_) changed_(volume_, dragging);
}

void VolumeStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track = Track();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 255, 255, 46));
  painter.drawRoundedRect(track, 2, 2);
  QRectF filled = track;
  // At 50 the fill is 38 of the 76 pixels, and the knob sits on its right edge.
  filled.setWidth(track.width() * volume_ / 100);
  QLinearGradient level(track.topLeft(), track.topRight());
  level.setColorAt(0, QColor(0x17, 0x8f, 0xc4));
  level.setColorAt(1, QColor(0x35, 0xc8, 0xff));
  painter.setBrush(level);
  painter.drawRoundedRect(filled, 2, 2);
  const QPointF knob(filled.right(), track.center().y());
  painter.setBrush(Qt::white);
  painter.drawEllipse(knob, kKnobRadius, kKnobRadius);
  painter.setBrush(QColor(0x35, 0xc8, 0xff));
  painter.drawEllipse(knob, 2.5, 2.5);
  painter.setPen(Qt::white);
  painter.setFont(PixelFont(QStringLiteral("微软雅黑"), 12));
  painter.drawText(QRectF(kTextLeft, 0, width() - kTextLeft, height()), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("%1%").arg(volume_));
}

void VolumeStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  Change(VolumeAt(event->position().x()), true);
}

void VolumeStrip::mouseMoveEvent(QMouseEvent* event) {
  // Moves count only after a left press on the strip; a release or a wheel change clears
  // dragging_.
  if (dragging_ && (event->buttons() & Qt::LeftButton)) Change(VolumeAt(event->position().x()), true);
}

void VolumeStrip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !dragging_) return;
  Change(VolumeAt(event->position().x()), false);
}

void VolumeStrip::wheelEvent(QWheelEvent* event) {
  wheelRest_ += event->angleDelta().y();
  // Integer division keeps the remainder: a delta of 200 makes one notch and leaves 80 for the
  // next turn.
  const int notches = wheelRest_ / kNotch;
  wheelRest_ -= notches * kNotch;
  const int volume = SteppedVolume(volume_, notches);
  // At 0 or 100 a further notch changes nothing and reports nothing.
  if (volume != volume_) Change(volume, false);
  event->accept();
}

}  // namespace tavio
