#pragma once
// The application icon for desktop menus and launchers: PNG renders of the
// icon's SVG at the sizes icon themes look up, laid out as an icon theme.

#include <QString>

namespace tavio::art {

// Writes OUT_DIR/hicolor/NxN/apps/NAME.png for every size, NAME being the
// SVG's base name. Throws std::runtime_error when the SVG is missing or
// invalid or a file cannot be written.
void WriteDesktopIcons(const QString& svgPath, const QString& outDir);

}  // namespace tavio::art
