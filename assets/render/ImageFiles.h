#pragma once
// Writing pictures as file bytes, byte for byte the same on every build: PNG at
// a fixed compression level with no time or text chunks, and the ICO and CUR
// containers (written here; Qt writes only single-image icons).

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <vector>

namespace tavio::art {

// PNG bytes; a picture without transparency is stored as RGB.
QByteArray PngBytes(const QImage& image);

// An icon file holding each image (square, 1 to 256 pixels): 256-pixel images
// as PNG, smaller ones as 32-bit bitmaps with their AND mask.
QByteArray IcoBytes(const std::vector<QImage>& images);

// A cursor file: the icon container with type 2; the hotspot is given for the
// first image and scaled for the others.
QByteArray CurBytes(const std::vector<QImage>& images, QPoint hotspot);

}  // namespace tavio::art
