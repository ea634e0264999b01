/*
 * Draws a one-pixel grey border along the rectangle's edge and, when focused, a second one-pixel
 * border one pixel further in, in the focus colour.
 */
#include "ui/ControlFrame.h"

#include <QPainter>

#include "ui/SkinColors.h"

namespace tavio {

void DrawControlFrame(QPainter& painter, const QRectF& rect, bool focused) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgba(StoredColor(8421504, 180)), 1));
  // The half-pixel insets centre the one-pixel pen on the outermost pixels, so the line stays
  // crisp and inside rect.
  painter.drawRect(rect.adjusted(0.5, 0.5, -0.5, -0.5));
  if (focused) {
    painter.setPen(QPen(QColor::fromRgba(StoredColor(0xFF8800, 255)), 1));
    painter.drawRect(rect.adjusted(1.5, 1.5, -1.5, -1.5));
  }
  painter.restore();
}

}  // namespace tavio
