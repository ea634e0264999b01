/*
 * Draws one line of text in a rectangle, clipped to it, in three layers. First an optional glow
 * image built off-screen, then an optional outline from four copies shifted by one pixel, then the
 * text itself. The glow image matches the target's device pixel ratio. It is thickened by stamping
 * the text at every offset within a disc of the spread radius, then shrunk by the factor and
 * scaled back up, which blurs it. A colour of 0 turns the glow or outline off.
 */
#include "ui/DrawStyledText.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tavio {
namespace {

int AlignmentFlags(const TextStyle& style) {
  // Out-of-range alignments are clamped: an hAlign of 5 aligns right and −1 aligns left.
  static constexpr Qt::AlignmentFlag kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static constexpr Qt::AlignmentFlag kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  return kHorizontal[std::clamp(style.hAlign, 0, 2)] | kVertical[std::clamp(style.vAlign, 0, 2)] |
         Qt::TextSingleLine;
}

void DrawPlain(QPainter& painter, const QString& text, const QRectF& rect, int flags, QRgb color) {
  painter.setPen(QColor::fromRgba(color));
  painter.drawText(rect, flags, text);
}

// The text drawn in the glow colour (thickened by the spread), shrunk by the
// factor (twice, which thickens it) and blown up again: a soft halo.
QImage GlowLayer(const QString& text, QSizeF size, qreal dpr, const QFont& font, int flags, const TextStyle& style) {
  // Sized in device pixels: a 100 × 20 rectangle at ratio 2 gives a 200 × 40 image.
  QImage sharp(size.toSize() * dpr, QImage::Format_ARGB32_Premultiplied);
  sharp.setDevicePixelRatio(dpr);
  sharp.fill(Qt::transparent);
  {
    QPainter painter(&sharp);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    const int spread = std::max(0, style.glowSpread);
    for (int dy = -spread; dy <= spread; ++dy) {
      for (int dx = -spread; dx <= spread; ++dx) {
        // Keeps offsets inside a disc. A spread of 1 stamps 5 copies (the centre and four
        // neighbours, no corners), and a spread of 2 stamps 13.
        if (dx * dx + dy * dy > spread * spread) continue;
        DrawPlain(painter, text, QRectF(QPointF(dx, dy), size), flags, style.glowColor);
      }
    }
  }
  const int factor = std::max(1, style.glowFactor);
  // Each side is at least 1 pixel: 200 × 40 with factor 5 shrinks to 40 × 8.
  const QSize small(std::max(1, sharp.width() / factor), std::max(1, sharp.height() / factor));
  QImage shrunk(small, QImage::Format_ARGB32_Premultiplied);
  shrunk.fill(Qt::transparent);
  {
    QPainter painter(&shrunk);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), small), sharp);
    painter.drawImage(QRect(QPoint(0, 0), small), sharp);
  }
  // Scaled back to the sharp image's device size, then given the ratio again so it covers the
  // rectangle at its logical size.
  QImage halo = shrunk.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  halo.setDevicePixelRatio(dpr);
  return halo;
}

}  // namespace

void DrawStyledText(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                    const TextStyle& style) {
  // Returns before painter.save, so there is nothing to restore.
  if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0) return;
  const int flags = AlignmentFlags(style);
  painter.save();
  // IntersectClip keeps any clip the caller already set.
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setFont(font);
  if (style.glowColor != 0) {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawImage(rect.topLeft(), GlowLayer(text, rect.size(), dpr, font, flags, style));
  }
  if (style.outlineColor != 0) {
    // Shifts only horizontally and vertically, so diagonal corners of glyphs are not outlined.
    for (const QPointF shift : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
      DrawPlain(painter, text, rect.translated(shift), flags, style.outlineColor);
    }
  }
  // Because 0 means black, fully transparent text cannot be requested through textColor.
  DrawPlain(painter, text, rect, flags, style.textColor != 0 ? style.textColor : qRgb(0, 0, 0));
  painter.restore();
}

QFont PixelFont(const QString& family, int pixelSize, bool bold) {
  QFont font(family);
  // The pixel size is clamped to at least 1, since a font pixel size must be positive.
  font.setPixelSize(std::max(1, pixelSize));
  font.setBold(bold);
  return font;
}

}  // namespace tavio
