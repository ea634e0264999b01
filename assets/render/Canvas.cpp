/*
 * Provides transparent premultiplied canvases, painters with smoothing turned on, and a soft blur.
 * Blurred approximates a Gaussian with three rounds of box blur. Each round runs two passes that
 * each blur rows and transpose, so the image ends every round in its original orientation.
 */
#include "Canvas.h"

#include <algorithm>
#include <vector>

namespace tavio::art {

QImage NewCanvas(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

void Smooth(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

namespace {

// One horizontal box-blur pass over premultiplied pixels, written transposed
// so that two calls blur both directions.
QImage BoxPassTransposed(const QImage& source, int radius) {
  const int width = source.width();
  const int height = source.height();
  // The target is transposed: source row y becomes target column y.
  QImage target(height, width, QImage::Format_ARGB32_Premultiplied);
  // Every sum is divided by the full window, and pixels outside the image add nothing, so edges
  // fade toward transparent. Radius 2 gives a window of 5.
  const int window = 2 * radius + 1;
  std::vector<int> sums(4);
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
    std::fill(sums.begin(), sums.end(), 0);
    auto add = [&](int x, int sign) {
      if (x < 0 || x >= width) return;
      const QRgb p = row[x];
      sums[0] += sign * qAlpha(p);
      sums[1] += sign * qRed(p);
      sums[2] += sign * qGreen(p);
      sums[3] += sign * qBlue(p);
    };
    // The running sums start with pixels -radius to radius; add skips the out-of-range ones.
    for (int x = -radius; x <= radius; ++x) add(x, 1);
    for (int x = 0; x < width; ++x) {
      auto* out = reinterpret_cast<QRgb*>(target.scanLine(x));
      out[y] = qRgba(sums[1] / window, sums[2] / window, sums[3] / window, sums[0] / window);
      // Sliding the window drops the pixel leaving on the left and adds the one entering on the
      // right, so each output pixel costs a constant amount of work whatever the radius.
      add(x - radius, -1);
      add(x + radius + 1, 1);
    }
  }
  return target;
}

}  // namespace

QImage Blurred(const QImage& image, int radius) {
  // The conversion guarantees the scanlines read as premultiplied QRgb, which the passes assume.
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int pass = 0; pass < 3; ++pass) {
    result = BoxPassTransposed(BoxPassTransposed(result, radius), radius);
  }
  return result;
}

}  // namespace tavio::art
