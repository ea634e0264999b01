/*
 * Writes the application icon into an icon-theme tree. For each of eight sizes it creates
 * hicolor/NxN/apps, renders the SVG at that size and writes the PNG atomically. The first failure
 * throws, and the sizes already written stay on disk.
 */
#include "DesktopIcons.h"

#include <QDir>
#include <QFileInfo>
#include <stdexcept>

#include "Glyph.h"
#include "ImageFiles.h"
#include "base/FileIo.h"

namespace tavio::art {

void WriteDesktopIcons(const QString& svgPath, const QString& outDir) {
  const QString name = QFileInfo(svgPath).completeBaseName();
  for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(outDir).arg(side);
    if (!QDir().mkpath(folder)) throw std::runtime_error("cannot create " + folder.toStdString());
    const QString path = folder + '/' + name + QStringLiteral(".png");
    if (!WriteFileAtomically(path.toStdString(), PngBytes(RenderSvgFile(svgPath, {side, side})).toStdString())) {
      throw std::runtime_error("cannot write " + path.toStdString());
    }
  }
}

}  // namespace tavio::art
