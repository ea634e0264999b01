/*
 * Paints the message-box backdrop as three stacked white vertical gradients. The 40-pixel top band
 * fades in from almost clear, the middle band runs from alpha 188 to 240, and the 35-pixel bottom
 * band fades out. A one-pixel line sits 40 pixels above the bottom.
 */
#include "ui/dialogs/BoxDecoration.h"

#include <QLinearGradient>
#include <QPainter>

namespace tavio {
namespace {

constexpr int kTopBand = 40;
constexpr int kBottomBand = 35;
constexpr int kLineAboveBottom = 40;

void FillWhite(QPainter& painter, int top, int height, int width, int fromAlpha, int toAlpha) {
  if (height <= 0) return;
  QLinearGradient gradient(0, top, 0, top + height);
  gradient.setColorAt(0, QColor(255, 255, 255, fromAlpha));
  gradient.setColorAt(1, QColor(255, 255, 255, toAlpha));
  painter.fillRect(QRect(0, top, width, height), gradient);
}

}  // namespace

void PaintBoxDecoration(QPainter& painter, QSize size) {
  const int width = size.width();
  const int height = size.height();
  // The middle band fills what the bands leave. A 150-pixel box gives 75; at 75 pixels or less it
  // is zero or negative and FillWhite skips it.
  const int middle = height - kTopBand - kBottomBand;
  FillWhite(painter, 0, kTopBand, width, 1, 190);
  FillWhite(painter, kTopBand, middle, width, 188, 240);
  FillWhite(painter, height - kBottomBand, kBottomBand, width, 190, 1);
  painter.fillRect(QRect(0, height - kLineAboveBottom, width, 1), QColor(255, 255, 255, 210));
}

}  // namespace tavio
