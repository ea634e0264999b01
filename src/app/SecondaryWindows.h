#pragma once
// Every secondary window of the main window, one of each kind at a time:
// - deleted when closed and made anew the next time: the settings window,
//   the appearance window and the about window (each fades in when made and
//   out when closed; an open one is also restored from the taskbar), the
//   equalizer window (fades in, in the middle of the main window's screen)
//   and the volume popup (slides into place above the volume button);
// - made on first use and kept when closed: the lyric search window, the file
//   properties window, the address window (all three in the middle of the
//   main window's screen) and the web music window of page 5.
// Opening a window that is open brings it to the front, except the volume
// popup, the web music window, and the lyric search window opened at song
// start, which stay as they are.

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/AboutWindow.h"
#include "app/AddressWindow.h"
#include "app/SongWindowContexts.h"
#include "app/VolumePopup.h"
#include "app/WebMusic.h"
#include "effects/EqualizerWindow.h"
#include "lyrics/LyricSearchWindow.h"
#include "settings/AppearanceWindow.h"
#include "settings/SettingsWindow.h"
#include "tags/FilePropertiesWindow.h"
#include "ui/SingleWindow.h"

namespace tavio {

class ConfigStore;

// What the windows ask of the desktop; the system's dialogs unless a test replaces them.
struct DialogDesktop {
  SettingsDesktop settings = SystemSettingsDesktop();
  AppearanceActions appearance = SystemAppearanceDialogs();  // its dialogs only
};

struct SecondaryWindowParts {
  QWidget& mainWindow;  // outlives the windows; they open above it
  ConfigStore& config;
  // Lays the appearance window's new background under the main window.
  std::function<void(const QImage& picture, std::uint32_t colorRef)> applyBackground;
  // Runs after the settings window has written its keys.
  std::function<void()> settingsSaved;
  DialogDesktop desktop = {};
  // What the lyric search and file properties windows show; null: they never open.
  std::unique_ptr<SongWindowContexts> songs = nullptr;
  // The address window's "加入url到播放列表".
  AddressWindow::AddHandler addAddresses = nullptr;
  // The windows whose parts belong to the player's sound.
  SingleWindow<EqualizerWindow>::Factory makeEqualizer = nullptr;
  SingleWindow<VolumePopup>::Factory makeVolumePopup = nullptr;
  // The web music page with its window; null: page 5 shows nothing.
  std::unique_ptr<WebMusic> webMusic = nullptr;
};

class SecondaryWindows {
 public:
  explicit SecondaryWindows(SecondaryWindowParts parts);
  ~SecondaryWindows();
  SecondaryWindows(const SecondaryWindows&) = delete;
  SecondaryWindows& operator=(const SecondaryWindows&) = delete;

  // "系统设置" opens page 1, the appearance window's "设置中心" page 4.
  void OpenSettings(int page);
  void OpenAppearance();
  void OpenAbout();
  void OpenEqualizer();
  void OpenVolumePopup();
  // Menu "搜索歌词" (activate true) and song start (false: the keyboard stays
  // where the user is). At song start an open window keeps its song.
  void OpenLyricSearch(bool activate);
  // Menu "查看媒体信息" (key I).
  void OpenProperties();
  void OpenAddress();
  // Page 5: the web music window is made when first shown; hiding and showing keep its page.
  void ShowWebMusic();
  void HideWebMusic();
  bool WebMusicShown() const;

  // The main window is closing: the settings, appearance and about windows
  // close (fading out as when closed by hand), and every window that shows
  // or drives the player is deleted now, before the player's parts go. Those
  // do not open again.
  void CloseForExit();

  SettingsWindow* Settings() const { return settings_.Get(); }
  AppearanceWindow* Appearance() const { return appearance_.Get(); }
  AboutWindow* About() const { return about_.Get(); }
  EqualizerWindow* Equalizer() const { return equalizer_.Get(); }
  VolumePopup* Volume() const { return volumePopup_.Get(); }
  LyricSearchWindow* LyricSearch() const { return lyricSearch_.Get(); }
  FilePropertiesWindow* Properties() const { return properties_.Get(); }
  AddressWindow* Address() const { return address_.Get(); }
  WebMusic* WebMusicPage() const { return parts_.webMusic.get(); }

 private:
  std::unique_ptr<SettingsWindow> MakeSettings();
  std::unique_ptr<AppearanceWindow> MakeAppearance();
  void ShowSteppedSong();

  SecondaryWindowParts parts_;
  SingleWindow<SettingsWindow> settings_;
  SingleWindow<AppearanceWindow> appearance_;
  SingleWindow<AboutWindow> about_;
  SingleWindow<EqualizerWindow> equalizer_;
  SingleWindow<VolumePopup> volumePopup_;
  SingleWindow<LyricSearchWindow> lyricSearch_;
  SingleWindow<FilePropertiesWindow> properties_;
  SingleWindow<AddressWindow> address_;
  bool closedForExit_ = false;
};

}  // namespace tavio
