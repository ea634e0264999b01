#pragma once
// The sleep timer of the player: main menu 9 "定时关机" opens its window; a
// started plan counts down once a second in the window and in the tray's
// tooltip, and is remembered in config.ini, section "定时关机", as the next
// window's choice. When its moment comes, or the song or list it waits for
// ends (the session then stops instead of going on), playing stops and the
// action runs: quit as the close button does, or ask logind to suspend or
// power off, with a notice when that is refused.
//
// The settings' "自动关闭计算机" and its minutes set the same timer (power
// off after that many minutes) when "确认" changes them; the box stays
// ticked while that countdown runs, and a timer never outlives the process.

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

#include "app/SleepTimerWindow.h"
#include "app/SystemPower.h"
#include "player/SleepTimer.h"
#include "ui/SingleWindow.h"

namespace tavio {

class ConfigStore;
class PlaybackSession;
class PlaylistBoxes;

struct SleepTimerParts {
  ConfigStore& config;
  PlaybackSession& session;
  QWidget& mainWindow;
  PlaylistBoxes& boxes;
  std::function<void(const QString& countdown)> showCountdown;  // the tray's tooltip; empty: no timer
  std::function<void()> quit;                                    // as the close button
  QByteArray framePicture;
  SleepTimer::Clock clock = [] { return std::chrono::system_clock::now(); };
  std::optional<QDBusConnection> systemBus = std::nullopt;  // nothing: the system bus, when first needed
};

inline constexpr std::string_view kSleepSection = "定时关机";
inline constexpr std::string_view kAutoPowerOffKey = "自动关闭计算机";
inline constexpr std::string_view kAutoPowerOffMinutesKey = "自动关闭分钟";

class SleepTimerControl {
 public:
  explicit SleepTimerControl(SleepTimerParts parts);
  ~SleepTimerControl();

  void OpenWindow();
  void Start(const SleepPlan& plan);
  void Cancel();
  // Once a second while armed (its own timer); tests call it with their clock.
  void Tick();
  // "确认" of the settings window wrote: a changed "自动关闭计算机" starts or cancels the power-off.
  void OnSettingsSaved();

  const SleepTimer& Timer() const { return timer_; }
  SleepTimerWindow* Window() const { return window_.Get(); }

 private:
  std::unique_ptr<SleepTimerWindow> MakeWindow();
  SleepPlan StoredPlan() const;
  void StorePlan(const SleepPlan& plan);
  void Disarmed();
  void ShowCountdown();
  void Carry(SleepAction action);
  void SetAutoPowerOffBox(bool ticked);

  SleepTimerParts parts_;
  SleepTimer timer_;
  QTimer tick_;
  std::unique_ptr<SystemPower> power_;  // made when first needed
  bool settingsArmed_ = false;  // the running plan came from the settings' box
  int settingsMinutes_ = 0;
  SingleWindow<SleepTimerWindow> window_;
};

}  // namespace tavio
