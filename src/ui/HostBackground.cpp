/*
 * Turns a decoded picture, or only a colour, into the canvas image behind a host's content,
 * together with a black-or-white text colour for it. BuildBackground picks the path. Without a
 * picture it paints a gradient and judges the text colour by the background colour. With a picture
 * it averages the picture, judges the text colour by that average, and either converts the picture
 * as it is or lays it on a canvas filled with that average.
 */
#include "ui/HostBackground.h"

#include <QLinearGradient>
#include <QPainter>

namespace tavio {
namespace {

// Halves each channel's distance to 255; applied twice it leaves a quarter, e.g. red 0 becomes
// 127, then 191.
QRgb MixWithWhite(QRgb color) {
  return qRgb((qRed(color) + 255) / 2, (qGreen(color) + 255) / 2, (qBlue(color) + 255) / 2);
}

// The image has size × dpr physical pixels but reports size in logical units, so painters on it
// work in logical coordinates; its pixels start undefined, and each caller fills or overwrites
// them all.
QImage NewCanvas(QSize size, qreal dpr) {
  QImage canvas(size * dpr, QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(dpr);
  return canvas;
}

QImage PictureOnCanvas(const QImage& picture, QRgb average, QSize canvasSize, qreal dpr) {
  QImage canvas = NewCanvas(canvasSize, dpr);
  const QColor fill = QColor::fromRgba(average);
  canvas.fill(fill);
  QPainter painter(&canvas);
  painter.drawImage(QPointF(0, 0), picture);
  // Fade the picture's right and bottom 100 pixels into the canvas colour, so a
  // window larger than the picture shows no hard edge.
  const qreal width = picture.width();
  const qreal height = picture.height();
  QColor clear = fill;
  clear.setAlpha(0);
  // Each gradient runs from transparent to the fill, so the picture's last column and row match
  // the canvas around them exactly.
  QLinearGradient right(width - 100, 0, width, 0);
  right.setColorAt(0, clear);
  right.setColorAt(1, fill);
  painter.fillRect(QRectF(width - 100, 0, 100, height), right);
  QLinearGradient bottom(0, height - 100, 0, height);
  bottom.setColorAt(0, clear);
  bottom.setColorAt(1, fill);
  painter.fillRect(QRectF(0, height - 100, width, 100), bottom);
  return canvas;
}

// The gradient spans gradientArea rather than the canvas, so a canvas smaller than that area holds
// only its top-left part.
QImage GradientCanvas(QRgb color, QSize canvasSize, QSize gradientArea, qreal dpr) {
  QImage canvas = NewCanvas(canvasSize, dpr);
  // Backward diagonal: from the top-right corner down to the bottom-left.
  QLinearGradient gradient(gradientArea.width(), 0, 0, gradientArea.height());
  // The top-right end is the colour with three quarters of its distance to white taken away, e.g.
  // black becomes (191,191,191).
  gradient.setColorAt(0, QColor::fromRgb(MixWithWhite(MixWithWhite(color))));
  gradient.setColorAt(1, QColor::fromRgb(color));
  QPainter painter(&canvas);
  // Source mode writes the gradient's pixels outright, replacing the undefined content instead of
  // blending over it.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(QRectF(QPointF(0, 0), QSizeF(canvasSize)), gradient);
  return canvas;
}

}  // namespace

// A null picture gives 0, transparent black.
QRgb AverageColor(const QImage& picture) {
  if (picture.isNull()) return 0;
  // The 32-bit formats a decoder gives are read as they are: a converted copy
  // of a screen-sized background costs more than the sum itself.
  const QImage::Format format = picture.format();
  const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                      format == QImage::Format_ARGB32_Premultiplied;
  const QImage pixels = direct ? picture : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Only plain ARGB32 holds straight alpha, so its pixels are premultiplied one by one; the
  // premultiplied format is summed as stored.
  const bool straightAlpha = format == QImage::Format_ARGB32;
  // Each pixel adds at most 255 per channel, so 64-bit sums hold any image Qt can allocate.
  quint64 sum[4] = {};
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      // RGB32 is opaque, whatever its unused byte holds.
      const QRgb pixel = format == QImage::Format_RGB32 ? (line[x] | 0xff000000u)
                         : straightAlpha                ? qPremultiply(line[x])
                                                        : line[x];
      sum[0] += qRed(pixel);
      sum[1] += qGreen(pixel);
      sum[2] += qBlue(pixel);
      sum[3] += qAlpha(pixel);
    }
  }
  // A non-null image has at least one pixel, so count is never zero.
  const quint64 count = quint64(pixels.width()) * quint64(pixels.height());
  const QRgb premultiplied = qRgba(int(sum[0] / count), int(sum[1] / count), int(sum[2] / count),
                                   int(sum[3] / count));
  // The mean of the premultiplied channels is turned back into straight colour; e.g. half opaque
  // red, half fully transparent gives (127,0,0,127), which unpremultiplies to (255,0,0,127).
  return qUnpremultiply(premultiplied);
}

QRgb ContrastingTextColor(QRgb background) {
  const int sum = qRed(background) + qGreen(background) + qBlue(background);
  // Doubling keeps the test in integers; e.g. grey (128,128,128) sums to 384, 768 > 765, so the
  // text is black.
  return 2 * sum > 765 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

BuiltBackground BuildBackground(const QImage& picture, QRgb backgroundColor, BackgroundMode mode, QSize canvasSize,
                                QSize gradientArea, qreal dpr) {
  BuiltBackground built;
  if (picture.isNull()) {
    // Without a picture, mode 2 spreads the gradient over gradientArea; the stretch mode spans
    // only the content.
    const QSize area = mode == BackgroundMode::kPictureOnCanvas ? gradientArea : canvasSize;
    built.canvas = GradientCanvas(backgroundColor, canvasSize, area, dpr);
    built.textColor = ContrastingTextColor(backgroundColor);
    return built;
  }
  const QRgb average = AverageColor(picture);
  built.textColor = ContrastingTextColor(average);
  if (mode == BackgroundMode::kPictureOnCanvas) {
    built.canvas = PictureOnCanvas(picture, average, canvasSize, dpr);
  } else {
    // The stretch mode keeps the picture at its own pixel size, with no dpr set; it is scaled when
    // drawn over the content.
    built.canvas = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  }
  return built;
}

}  // namespace tavio
