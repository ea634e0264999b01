#pragma once
// The skin names its fonts by their Windows names, "微软雅黑" (a sans) and
// "宋体" (a serif); neither exists on Linux. Mapping them onto installed CJK
// fonts keeps Chinese text from rendering as boxes.

namespace tavio {

// Installs the substitutions in Qt's font database; call once after the
// application object exists. Idempotent.
void InstallChineseFontSubstitutions();

}  // namespace tavio
