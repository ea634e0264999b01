#pragma once
// Whether the window system lets an application move its own windows. Under
// Wayland the compositor alone places windows, so docking to a screen edge
// and windows glued to each other cannot work there.

#include <QString>

namespace tavio {

bool WindowSystemPlacesWindows();

// Why edge docking is off, for the settings window's check box.
inline const QString kNoDockingTip = QStringLiteral("此桌面不允许程序移动窗口（Wayland），自动粘合不可用");

}  // namespace tavio
