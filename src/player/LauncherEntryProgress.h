#pragma once
// TaskbarProgress for Linux docks and task managers: the Update signal of
// com.canonical.Unity.LauncherEntry on the session bus, carrying "progress"
// (0 to 1) and "progress-visible" for the player's desktop entry. Without a
// session bus every call does nothing.

#include <QDBusConnection>
#include <QString>

#include "player/TaskbarProgress.h"

namespace tavio {

class LauncherEntryProgress final : public TaskbarProgress {
 public:
  // desktopId names the desktop entry the dock shows, e.g. "tavio.desktop".
  explicit LauncherEntryProgress(QString desktopId, QDBusConnection bus = QDBusConnection::sessionBus());

  void SetProgressState(int state) override;
  void SetProgressValue(std::int64_t done, std::int64_t total) override;

  static constexpr const char* kObjectPath = "/com/tavio/LauncherEntry";
  static constexpr const char* kInterface = "com.canonical.Unity.LauncherEntry";

 private:
  // Sends both properties, so a dock that missed earlier signals is in step.
  void Emit() const;

  QDBusConnection bus_;
  QString appUri_;
  bool visible_ = false;
  double progress_ = 0;
};

}  // namespace tavio
