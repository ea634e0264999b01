/*
 * Paints the state pictures of a button. ButtonFace first draws the plate that the look's Plate
 * selects, then a blurred accent halo where the state calls for one, then the glyph in the ink for
 * that state. ButtonSprite lays faces side by side, with frame i painted as kFaces[i]. DrawDisc
 * and DrawTile both start from resting colours and override them per Face. Halos are painted on
 * their own canvas, blurred and composited before the plate or glyph, so the sharp shapes stay on
 * top.
 */
#include "ButtonSprite.h"

#include <QPainterPath>

#include "Canvas.h"

namespace tavio::art {

namespace {

QColor White(double alpha) { return QColor(255, 255, 255, qRound(alpha * 255)); }
QColor Black(double alpha) { return QColor(0, 0, 0, qRound(alpha * 255)); }
QColor WithAlpha(QColor colour, double alpha) {
  colour.setAlphaF(alpha);
  return colour;
}

void DrawDisc(QPainter& painter, QSize frame, Face face, bool accentRing) {
  // The 6 pixels leave a 3-pixel margin for the ring and glow. A 50×50 frame gives a 44-pixel disc
  // at (3,3); a 60×50 frame gives the same disc at (8,3).
  const double diameter = std::min(frame.width(), frame.height()) - 6;
  const QRectF disc((frame.width() - diameter) / 2, (frame.height() - diameter) / 2, diameter, diameter);
  QColor fill = White(0.07);
  QColor ring = accentRing ? WithAlpha(kAccent, 0.85) : White(0.24);
  switch (face) {
    case Face::Normal:
      break;
    case Face::Hover:
      fill = White(0.17);
      ring = accentRing ? kAccentBright : White(0.5);
      break;
    case Face::Pressed:
      fill = accentRing ? WithAlpha(kAccentDeep, 0.45) : Black(0.35);
      ring = accentRing ? kAccent : White(0.3);
      break;
    case Face::Disabled:
      fill = White(0.04);
      ring = White(0.12);
      break;
  }
  // The glow is composited before the disc is filled, so only its blurred fringe shows around the
  // ring.
  if (face == Face::Hover) {
    QImage halo = NewCanvas(frame);
    QPainter glow(&halo);
    Smooth(glow);
    glow.setPen(Qt::NoPen);
    glow.setBrush(WithAlpha(kAccent, accentRing ? 0.7 : 0.45));
    glow.drawEllipse(disc);
    glow.end();
    painter.drawImage(0, 0, Blurred(halo, 2));
  }
  // A faint top-lit gradient makes the disc read as glass rather than a flat dot.
  QLinearGradient sheen(disc.topLeft(), disc.bottomLeft());
  sheen.setColorAt(0, fill.lighter(130));
  sheen.setColorAt(1, fill);
  painter.setBrush(sheen);
  painter.setPen(QPen(ring, accentRing ? 1.6 : 1.0));
  // The half-pixel inset pulls the ring's stroke, which is centred on the outline, back toward the
  // disc's rectangle instead of letting it spill half outside.
  painter.drawEllipse(disc.adjusted(0.5, 0.5, -0.5, -0.5));
}

void DrawTile(QPainter& painter, QSize frame, Face face, bool selected, bool pill) {
  // The pill insets 2 pixels per side and the tile 3. A 55×70 tab gives a 49×64 tile at (3,3) with
  // radius min(8, 32) = 8.
  const QRectF tile =
      pill ? QRectF(QPointF(2, 2), QSizeF(frame) - QSizeF(4, 4)) : QRectF(QPointF(3, 3), QSizeF(frame) - QSizeF(6, 6));
  const double radius = std::min(8.0, tile.height() / 2);
  QColor fill = Qt::transparent;
  QColor edge = Qt::transparent;
  switch (face) {
    case Face::Normal:
      if (selected) fill = White(0.16), edge = White(0.22);
      break;
    case Face::Hover:
      fill = White(selected ? 0.24 : 0.13);
      edge = White(0.3);
      break;
    case Face::Pressed:
      fill = Black(0.32);
      edge = White(0.16);
      break;
    case Face::Disabled:
      if (selected) fill = White(0.05);
      break;
  }
  painter.setBrush(fill);
  // A fully transparent edge means no outline is stroked at all.
  painter.setPen(edge.alpha() ? QPen(edge, 1.0) : Qt::NoPen);
  painter.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  if (selected) {
    const QColor bar = face == Face::Disabled ? kMuted : kAccent;
    // The bar is 24 pixels shorter than the tile and centred on it. A 64-pixel tile gives a
    // 40-pixel bar whose top is 3 + 12 = 15, 3 pixels wide at x = 4.
    const double barHeight = tile.height() - 24;
    painter.setPen(Qt::NoPen);
    painter.setBrush(bar);
    painter.drawRoundedRect(QRectF(tile.left() + 1, tile.top() + (tile.height() - barHeight) / 2, 3, barHeight), 1.5,
                            1.5);
  }
}

// A soft accent halo in the shape of the glyph.
void DrawGlyphHalo(QPainter& painter, const Glyph& glyph, QSize frame, const QRectF& box, double alpha) {
  // The glyph is rendered with the accent for both of its colours at full opacity, so the blurred
  // shape is a single-colour glow that the caller fades with alpha.
  QImage shape = NewCanvas(frame);
  QPainter shapePainter(&shape);
  Smooth(shapePainter);
  glyph.Render(shapePainter, box, {kAccent, kAccent, 1.0});
  shapePainter.end();
  painter.save();
  painter.setOpacity(alpha);
  painter.drawImage(0, 0, Blurred(shape, 2));
  painter.restore();
}

}  // namespace

QImage ButtonFace(const Glyph& glyph, QSize frame, const ButtonLook& look, Face face) {
  QImage image = NewCanvas(frame);
  QPainter painter(&image);
  Smooth(painter);
  const bool selected = look.plate == Plate::SelectedTile;
  switch (look.plate) {
    case Plate::Disc:
      DrawDisc(painter, frame, face, false);
      break;
    case Plate::AccentDisc:
      DrawDisc(painter, frame, face, true);
      break;
    case Plate::Bare:
      // A bare button shows a pill only while hovered or pressed; its normal and disabled frames
      // are the glyph alone.
      if (face == Face::Hover || face == Face::Pressed) DrawTile(painter, frame, face, false, true);
      break;
    case Plate::Tile:
    case Plate::SelectedTile:
      DrawTile(painter, frame, face, selected, false);
      break;
  }
  // Whole-pixel placement keeps the glyph's lines crisp.
  const int size = look.glyphSize;
  const int drop = face == Face::Pressed ? 1 : 0;
  // Integer division rounds the offset down. A 26-pixel glyph in a 50-pixel frame sits at x = 12;
  // in a 55×70 tab it sits at (14, 22), or (14, 23) when pressed.
  const QRectF box((frame.width() - size) / 2, (frame.height() - size) / 2 + drop, size, size);
  if (face == Face::Hover) DrawGlyphHalo(painter, glyph, frame, box, 0.9);
  if (selected && face == Face::Normal) DrawGlyphHalo(painter, glyph, frame, box, 0.5);
  glyph.Render(painter, box, InkOnGlass(face));
  return image;
}

QImage ButtonSprite(const Glyph& glyph, QSize frame, const ButtonLook& look, int frameCount) {
  // The strip is frameCount frames wide; four 50-pixel frames give a 200×50 sprite.
  QImage sprite = NewCanvas(QSize(frame.width() * frameCount, frame.height()));
  QPainter painter(&sprite);
  for (int i = 0; i < frameCount; ++i) {
    painter.drawImage(i * frame.width(), 0, ButtonFace(glyph, frame, look, kFaces[i]));
  }
  return sprite;
}

}  // namespace tavio::art
