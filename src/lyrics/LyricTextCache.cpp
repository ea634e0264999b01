#include "lyrics/LyricTextCache.h"

#include <QPainter>
#include <algorithm>

#include "lyrics/LyricDocument.h"
#include "lyrics/LyricScroll.h"
#include "ui/DrawStyledText.h"
#include "ui/LayeredHost.h"
#include "ui/QtText.h"

namespace tavio {
namespace {

// Lines rendered beyond the last visible one, so the strip lasts while the text scrolls up.
constexpr std::size_t kSpareLines = 8;

void DrawLineText(QPainter& painter, const LyricDocument& document, const QFont& font, std::size_t n, QRectF rect,
                  QRgb textColor, QRgb glowColor) {
  TextStyle style;
  style.textColor = textColor;
  style.glowColor = glowColor;
  DrawStyledText(painter, QtText(document.LineText(n)), rect, font, style);
}

}  // namespace

bool LyricTextCache::Fits(const Rendered& rendered, const LayeredHost& host, qreal width, QRgb textColor,
                          QRgb glowColor) {
  return rendered.first != 0 && rendered.textColor == textColor && rendered.glowColor == glowColor &&
         rendered.image.devicePixelRatio() == host.DevicePixelRatio() &&
         rendered.image.width() == qRound(width * host.DevicePixelRatio());
}

const QImage& LyricTextCache::Strip(const LayeredHost& host, const LyricDocument& document, const QFont& font,
                                    qreal width, std::size_t first, std::size_t last, QRgb color) {
  if (Fits(strip_, host, width, color, 0) && strip_.first <= first && last <= strip_.last) return strip_.image;
  const std::size_t end = std::min(document.LineCount(), last + kSpareLines);
  strip_ = {first, end, color, 0, host.NewSurface(QSizeF(width, static_cast<qreal>(end - first + 1) * kLyricLineHeight))};
  QPainter painter(&strip_.image);
  for (std::size_t n = first; n <= end; ++n) {
    const QRectF rect(0, static_cast<qreal>(n - first) * kLyricLineHeight, width, kLyricLineHeight);
    DrawLineText(painter, document, font, n, rect, color, 0);
  }
  return strip_.image;
}

const QImage& LyricTextCache::Highlight(const LayeredHost& host, const LyricDocument& document, const QFont& font,
                                        qreal width, std::size_t n, QRgb textColor, QRgb glowColor) {
  if (Fits(highlight_, host, width, textColor, glowColor) && highlight_.first == n) return highlight_.image;
  highlight_ = {n, n, textColor, glowColor, host.NewSurface(QSizeF(width, kLyricLineHeight))};
  QPainter painter(&highlight_.image);
  DrawLineText(painter, document, font, n, QRectF(0, 0, width, kLyricLineHeight), textColor, glowColor);
  return highlight_.image;
}

}  // namespace tavio
