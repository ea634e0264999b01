#pragma once
// Small drawing helpers shared by every picture: transparent canvases,
// anti-aliased painters and a soft glow.

#include <QImage>
#include <QPainter>

namespace tavio::art {

// A transparent premultiplied ARGB canvas.
QImage NewCanvas(QSize size);

// A painter with anti-aliasing and smooth scaling switched on.
void Smooth(QPainter& painter);

// A blurred copy of the image (repeated box blur), used for halos behind glyphs.
QImage Blurred(const QImage& image, int radius);

}  // namespace tavio::art
