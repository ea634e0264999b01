#pragma once
// A glyph: a small SVG drawn with the two source colours of Palette.h, rendered
// into any box with the ink of the surface and state it sits on.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

#include "Palette.h"

class QPainter;

namespace tavio::art {

class Glyph {
 public:
  // Reads the SVG; throws std::runtime_error when it is missing or invalid.
  static Glyph Load(const QString& path);

  void Render(QPainter& painter, const QRectF& box, const Ink& ink) const;

 private:
  explicit Glyph(QByteArray source) : source_(std::move(source)) {}
  QByteArray source_;
};

// Loads the SVG file of a picture that is drawn as it is (no ink swap).
QByteArray ReadSvg(const QString& path);

// The SVG file drawn to fill a transparent canvas of the size.
QImage RenderSvgFile(const QString& path, QSize size);

}  // namespace tavio::art
