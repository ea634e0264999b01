/*
 * A mouse-transparent ring whose arc advances 30 degrees every 50 ms, a full turn in 600 ms, with
 * the timer running only while shown.
 */
#include "lyrics/BusyMark.h"

#include <QPainter>

namespace tavio {

BusyMark::BusyMark(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  timer_.setInterval(kStepMs);
  QObject::connect(&timer_, &QTimer::timeout, this, [this] {
    angle_ = (angle_ + 30) % 360;
    update();
  });
  hide();
}

void BusyMark::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF ring = QRectF(rect()).adjusted(3, 3, -3, -3);
  painter.setPen(QPen(QColor(0, 0, 0, 40), 3));
  painter.drawEllipse(ring);
  painter.setPen(QPen(QColor(30, 120, 220, 230), 3, Qt::SolidLine, Qt::RoundCap));
  // Qt angles are in sixteenths of a degree; the negative start turns the 100-degree arc clockwise
  // as angle_ grows.
  painter.drawArc(ring, -angle_ * 16, 100 * 16);
}

void BusyMark::showEvent(QShowEvent*) { timer_.start(); }

void BusyMark::hideEvent(QHideEvent*) { timer_.stop(); }

}  // namespace tavio
