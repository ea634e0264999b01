#pragma once
// The colours of the player's one visual language: white line glyphs with a
// single cyan accent, over dark translucent glass laid on a background picture.

#include <QColor>

namespace tavio::art {

// The two literal colours every glyph source is drawn with; rendering swaps
// them for the ink of the surface and state at hand.
inline constexpr char kSourceLine[] = "#ffffff";
inline constexpr char kSourceAccent[] = "#35c8ff";

inline const QColor kAccent{0x35, 0xc8, 0xff};
inline const QColor kAccentBright{0x8a, 0xe2, 0xff};
inline const QColor kAccentDeep{0x17, 0x8f, 0xc4};
inline const QColor kInk{0x1b, 0x29, 0x37};    // glyph lines on light surfaces (menus)
inline const QColor kMuted{0x8c, 0x95, 0x9f};  // disabled glyphs

// The four faces of a control, in sprite order.
enum class Face { Normal, Hover, Pressed, Disabled };
inline constexpr Face kFaces[] = {Face::Normal, Face::Hover, Face::Pressed, Face::Disabled};

// What a glyph's line and accent colours become.
struct Ink {
  QColor line;
  QColor accent;
  double opacity = 1.0;
};

// The ink of a glyph on dark glass in each face.
inline Ink InkOnGlass(Face face) {
  switch (face) {
    case Face::Normal:
      return {QColor(0xf4, 0xf8, 0xfb), kAccent, 0.92};
    case Face::Hover:
      return {Qt::white, kAccentBright, 1.0};
    case Face::Pressed:
      return {QColor(0xd2, 0xdf, 0xea), kAccentDeep, 0.95};
    case Face::Disabled:
      return {kMuted, kMuted, 0.55};
  }
  return {};
}

// The ink of a glyph on the light menu surface.
inline Ink InkOnLight() { return {kInk, kAccentDeep, 1.0}; }

}  // namespace tavio::art
