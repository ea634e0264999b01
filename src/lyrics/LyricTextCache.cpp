/*
 * Keeps two rendered images of lyric entries: a strip of consecutive entries in the plain colour,
 * and one highlighted entry over its glow. Each image is reused while Fits holds and the requested
 * entries lie inside it; otherwise it is drawn again. Every entry is one entry height tall,
 * holding its line and then its translation rows. After each render, FindInk records which pixel
 * columns got any alpha, so the view can limit a repaint to those columns.
 */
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

// Translations are drawn a size smaller than their line.
QFont TranslationFont(const QFont& font) {
  QFont smaller = font;
  // Only pixel-sized fonts shrink, to four fifths with a floor of 9: 20 px gives 16, and 10 px
  // gives 8, raised to 9. Fonts sized in points keep their size.
  if (font.pixelSize() > 0) smaller.setPixelSize(std::max(9, font.pixelSize() * 4 / 5));
  return smaller;
}

// Entry n with its top at top: its line, then up to kMaxDrawnTranslations
// translations, one row each.
void DrawEntry(QPainter& painter, const LyricDocument& document, const QFont& font, std::size_t n, qreal top,
               qreal width, QRgb textColor, QRgb glowColor) {
  TextStyle style;
  style.textColor = textColor;
  style.glowColor = glowColor;
  DrawStyledText(painter, QtText(document.LineText(n)), QRectF(0, top, width, kLyricLineHeight), font, style);
  // At most kMaxDrawnTranslations rows are drawn, however many translations the entry has.
  const std::size_t translations = std::min(document.TranslationCount(n), kMaxDrawnTranslations);
  if (translations == 0) return;
  const QFont smaller = TranslationFont(font);
  for (std::size_t k = 0; k < translations; ++k) {
    // Row k sits under the line: top, plus one line height, plus k translation heights.
    const QRectF row(0, top + kLyricLineHeight + static_cast<qreal>(k) * kLyricTranslationHeight, width,
                     kLyricTranslationHeight);
    DrawStyledText(painter, QtText(document.TranslationText(n, k)), row, smaller, style);
  }
}

// The columns of a premultiplied image that hold a pixel with any alpha.
InkColumns FindInk(const QImage& image) {
  int left = image.width();
  int right = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    int x = 0;
    while (x < left && qAlpha(row[x]) == 0) ++x;
    left = x;
    x = image.width();
    while (x > right && qAlpha(row[x - 1]) == 0) --x;
    right = x;
  }
  // An image with no ink at all gives empty columns.
  return left < right ? InkColumns{left, right} : InkColumns{};
}

}  // namespace

bool LyricTextCache::Fits(const Rendered& rendered, const LayeredHost& host, qreal width, QRgb textColor,
                          QRgb glowColor) {
  // first == 0 marks an image never rendered. Width is compared in device pixels, so a change
  // smaller than one device pixel keeps the image.
  return rendered.first != 0 && rendered.textColor == textColor && rendered.glowColor == glowColor &&
         rendered.image.devicePixelRatio() == host.DevicePixelRatio() &&
         rendered.image.width() == qRound(width * host.DevicePixelRatio());
}

const QImage& LyricTextCache::Strip(const LayeredHost& host, const LyricDocument& document, const QFont& font,
                                    qreal width, std::size_t first, std::size_t last, QRgb color) {
  // The strip has no glow, so it is checked against a glow of 0.
  if (Fits(strip_, host, width, color, 0) && strip_.first <= first && last <= strip_.last) return strip_.image;
  // Rendering up to kSpareLines entries past last, but no further than the last entry, lets later
  // scrolls reuse the image: first 3 and last 10 in 20 lines renders entries 3..18.
  const std::size_t end = std::min(document.LineCount(), last + kSpareLines);
  const int height = LyricEntryHeight(document);
  const QSizeF size(width, static_cast<qreal>(end - first + 1) * height);
  // Its ink stays empty until the drawing below is done.
  strip_ = {first, end, color, 0, host.NewSurface(size), {}};
  QPainter painter(&strip_.image);
  for (std::size_t n = first; n <= end; ++n) {
    DrawEntry(painter, document, font, n, static_cast<qreal>(n - first) * height, width, color, 0);
  }
  // The painter is ended before FindInk reads the pixels it drew.
  painter.end();
  strip_.ink = FindInk(strip_.image);
  return strip_.image;
}

const QImage& LyricTextCache::Highlight(const LayeredHost& host, const LyricDocument& document, const QFont& font,
                                        qreal width, std::size_t n, QRgb textColor, QRgb glowColor) {
  // The highlight is reused only for the same entry n under unchanged colours, width and pixel
  // ratio.
  if (Fits(highlight_, host, width, textColor, glowColor) && highlight_.first == n) return highlight_.image;
  highlight_ = {n, n, textColor, glowColor, host.NewSurface(QSizeF(width, LyricEntryHeight(document))), {}};
  QPainter painter(&highlight_.image);
  DrawEntry(painter, document, font, n, 0, width, textColor, glowColor);
  painter.end();
  highlight_.ink = FindInk(highlight_.image);
  return highlight_.image;
}

}  // namespace tavio
