/*
 * Treats every Qt platform whose name does not start with "wayland" as letting applications place
 * their windows.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>

namespace tavio {

bool WindowSystemPlacesWindows() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

}  // namespace tavio
