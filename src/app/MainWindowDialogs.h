#pragma once
// The main window's secondary windows that open from its menu and caption:
// the settings window, the appearance window and the about window. Each is
// created when opened and deleted when closed; opening one that is already
// open brings it to the front.

#include <QByteArray>
#include <QPointer>
#include <cstdint>
#include <functional>

#include "app/AboutWindow.h"
#include "settings/AppearanceWindow.h"
#include "settings/SettingsWindow.h"

namespace tavio {

class ConfigStore;

// What the windows ask of the desktop; the system's dialogs unless a test replaces them.
struct DialogDesktop {
  SettingsDesktop settings = SystemSettingsDesktop();
  AppearanceActions appearance = SystemAppearanceDialogs();  // its dialogs only
};

class MainWindowDialogs {
 public:
  using ApplyBackground = std::function<void(const QByteArray& picture, std::uint32_t colorRef)>;

  // settingsSaved runs after the settings window has written its keys.
  MainWindowDialogs(QWidget& mainWindow, ConfigStore& settings, ApplyBackground applyBackground,
                    std::function<void()> settingsSaved, DialogDesktop desktop = {});
  ~MainWindowDialogs();  // closes whatever is still open
  MainWindowDialogs(const MainWindowDialogs&) = delete;
  MainWindowDialogs& operator=(const MainWindowDialogs&) = delete;

  // "系统设置" opens page 1, the appearance window's "设置中心" page 4.
  void OpenSettings(int page);
  void OpenAppearance();
  void OpenAbout();
  void CloseAll();

  SettingsWindow* Settings() const { return settings_; }
  AppearanceWindow* Appearance() const { return appearance_; }
  AboutWindow* About() const { return about_; }

 private:
  QWidget& mainWindow_;
  ConfigStore& config_;
  ApplyBackground applyBackground_;
  std::function<void()> settingsSaved_;
  DialogDesktop desktop_;
  QPointer<SettingsWindow> settings_;
  QPointer<AppearanceWindow> appearance_;
  QPointer<AboutWindow> about_;
};

}  // namespace tavio
