#pragma once
// The one routine for drawn text: alignment in a rectangle, an optional soft
// glow behind the text and an optional one-pixel outline around it.

#include <QFont>
#include <QRectF>
#include <QRgb>
#include <QString>

class QPainter;

namespace tavio {

enum TextAlign : int { kAlignNear = 0, kAlignCentre = 1, kAlignFar = 2 };

struct TextStyle {
  int hAlign = kAlignCentre;
  int vAlign = kAlignCentre;
  int glowFactor = 5;   // how far the glow spreads: the text is shrunk by it and blown up again
  // Pixels the glow's text is thickened by before it is blurred: a dense halo,
  // as desktops draw window captions over glass. 0: the plain soft glow.
  int glowSpread = 0;
  QRgb textColor = 0;   // ARGB; 0 means opaque black
  QRgb glowColor = 0;   // 0: no glow
  QRgb outlineColor = 0;  // 0: no outline
};

void DrawStyledText(QPainter& painter, const QString& text, const QRectF& rect, const QFont& font,
                    const TextStyle& style);

// A font sized in pixels, as the skin's sizes are given ("微软雅黑" 12 is 12 pixels high).
QFont PixelFont(const QString& family, int pixelSize, bool bold = false);

}  // namespace tavio
