/*
 * Loads SVG sources and draws them. ReadSvg rejects unreadable or invalid files. Render recolours
 * a glyph by textual substitution: it replaces the two source colour strings with the ink colours
 * and renders into the box at the ink's opacity.
 */
#include "Glyph.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <stdexcept>

#include "Canvas.h"

namespace tavio::art {

QByteArray ReadSvg(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
  QByteArray source = file.readAll();
  // Validating at load means a bad file fails here with its path rather than later drawing
  // nothing.
  if (!QSvgRenderer(source).isValid()) throw std::runtime_error("not a valid SVG: " + path.toStdString());
  return source;
}

QImage RenderSvgFile(const QString& path, QSize size) {
  QSvgRenderer renderer(ReadSvg(path));
  QImage image = NewCanvas(size);
  QPainter painter(&image);
  Smooth(painter);
  renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

Glyph Glyph::Load(const QString& path) { return Glyph(ReadSvg(path)); }

void Glyph::Render(QPainter& painter, const QRectF& box, const Ink& ink) const {
  QByteArray source = source_;
  // Every occurrence is replaced. QColor::name gives #rrggbb, so any alpha in the ink colour is
  // dropped and only ink.opacity fades the glyph.
  source.replace(kSourceLine, ink.line.name().toLatin1());
  source.replace(kSourceAccent, ink.accent.name().toLatin1());
  QSvgRenderer renderer(source);
  painter.save();
  // Multiplying keeps any opacity the caller already set: inside a 0.5 halo, an ink opacity of 0.8
  // draws at 0.4.
  painter.setOpacity(painter.opacity() * ink.opacity);
  renderer.render(&painter, box);
  painter.restore();
}

}  // namespace tavio::art
