#pragma once
// Renders every picture and writes what the player loads: the resource pack,
// the skin pack, the default background and the slider's second picture into
// the run directory's "Bin/Res" folder, and the toolkit's built-in pictures
// into their own folder for the resource compiler.

#include <QString>

namespace tavio::art {

// Throws std::runtime_error when a source is missing or a file cannot be written.
void RenderArtwork(const QString& assetsDir, const QString& resDir, const QString& builtinDir);

}  // namespace tavio::art
