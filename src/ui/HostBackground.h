#pragma once
// Builds the background a layered host lays behind its content: the owner's
// picture (stretched, or laid on a canvas with softened right and bottom
// edges) or, without a picture, a diagonal gradient from a light tint to the
// background colour. Also picks the caption's text colour for it.

#include <QImage>
#include <QRgb>
#include <QSize>

namespace tavio {

// The values are the toolkit's background mode numbers.
enum class BackgroundMode : int {
  kStretchPicture = 0,   // the picture itself, stretched over the content
  kPictureOnCanvas = 2,  // the picture at its own size on a canvas of its average colour
};

struct BuiltBackground {
  QImage canvas;
  QRgb textColor = 0;  // opaque black or white, whichever reads better on it
};

// canvasSize: the content size (mode 2 and the gradient use its top-left part);
// gradientArea: the area the gradient spans in mode 2, the screen plus 50
// pixels, so a larger window later shows more of the same gradient.
// backgroundColor is opaque ARGB. The canvas has the device-pixel ratio dpr.
BuiltBackground BuildBackground(const QImage& picture, QRgb backgroundColor, BackgroundMode mode, QSize canvasSize,
                                QSize gradientArea, qreal dpr);

// The mean colour of a picture, transparent pixels counting less.
QRgb AverageColor(const QImage& picture);

// Opaque black when the colour's red, green and blue sum to more than 382.5, else white.
QRgb ContrastingTextColor(QRgb background);

}  // namespace tavio
