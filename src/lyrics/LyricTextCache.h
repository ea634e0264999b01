#pragma once
// The drawn text of the lyrics view, kept between repaints: the view moves
// by one pixel at a time, so instead of laying out every visible line at
// every repaint it draws a strip of lines rendered once, and the highlighted
// line with its glow, rendered once per line. Each image is rendered again
// only when what it shows changes (lines, colours, width, pixel ratio).
// Each image also knows which of its columns hold any text or glow, so a
// repaint of moving text can leave the backdrop beside it alone.

#include <QFont>
#include <QImage>
#include <QRgb>
#include <algorithm>
#include <cstddef>

namespace tavio {

class LayeredHost;
class LyricDocument;

// The pixel columns [left, right) of an image holding any ink; empty when left == right.
struct InkColumns {
  int left = 0;
  int right = 0;
  bool Empty() const { return left >= right; }
  InkColumns United(InkColumns other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {std::min(left, other.left), std::max(right, other.right)};
  }
};

class LyricTextCache {
 public:
  // Forget everything (new lyrics).
  void Clear() { *this = {}; }

  // An image of entries first..last (1-based), one entry height each from its
  // top, in colour; it may hold more entries after last. StripFirst() is the
  // entry at its top.
  const QImage& Strip(const LayeredHost& host, const LyricDocument& document, const QFont& font, qreal width,
                      std::size_t first, std::size_t last, QRgb color);
  std::size_t StripFirst() const { return strip_.first; }
  InkColumns StripInk() const { return strip_.ink; }

  // Entry n, one entry height, in the text colour over a glow (0 for none).
  const QImage& Highlight(const LayeredHost& host, const LyricDocument& document, const QFont& font, qreal width,
                          std::size_t n, QRgb textColor, QRgb glowColor);
  InkColumns HighlightInk() const { return highlight_.ink; }

 private:
  struct Rendered {
    std::size_t first = 0;  // 0: nothing rendered
    std::size_t last = 0;
    QRgb textColor = 0;
    QRgb glowColor = 0;
    QImage image;
    InkColumns ink;
  };
  static bool Fits(const Rendered& rendered, const LayeredHost& host, qreal width, QRgb textColor, QRgb glowColor);

  Rendered strip_;
  Rendered highlight_;
};

}  // namespace tavio
