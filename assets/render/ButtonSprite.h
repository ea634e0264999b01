#pragma once
// Button sprites: one glyph placed into the four state frames of a control
// (normal, hover, pressed, disabled) side by side, each frame as large as the
// control. Hover lightens the glass and lays a soft accent halo behind the
// glyph; pressed darkens the glass and drops the glyph one pixel; disabled
// greys everything out.

#include <QImage>

#include "Glyph.h"

namespace tavio::art {

// The glass plate under the glyph.
enum class Plate {
  Bare,          // no plate at rest; a rounded glass pill appears on hover and press
  Disc,          // a round glass disc
  AccentDisc,    // a round glass disc ringed in the accent colour (the play button)
  Tile,          // a rounded glass tile that shows on hover and press (tab buttons)
  SelectedTile,  // a lit tile with an accent bar at its left edge (the selected tab)
};

struct ButtonLook {
  Plate plate = Plate::Bare;
  int glyphSize = 24;  // pixels; glyphs are drawn on a 24-unit grid
};

QImage ButtonFace(const Glyph& glyph, QSize frame, const ButtonLook& look, Face face);

// The faces laid side by side: frame i (0-based) at x = i × frame width.
QImage ButtonSprite(const Glyph& glyph, QSize frame, const ButtonLook& look, int frameCount = 4);

}  // namespace tavio::art
