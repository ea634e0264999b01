#pragma once
// The contact sheet: every picture of the built resource pack, skin pack and
// loose files, and the toolkit's built-in pictures, each with its name and
// size, in one PNG for reviewing the artwork at a glance. Pictures are shown at
// their own size over the surface they are made for (the dark default
// background, or the light menu), small ones again at twice the size, and
// sprites with a tick under every frame boundary.

#include <QString>

namespace tavio::art {

void WriteContactSheet(const QString& runDir, const QString& builtinDir, const QString& outPath);

}  // namespace tavio::art
