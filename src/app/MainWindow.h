#pragma once
// The player's main window: runs the start-up sequence (settings, resource
// pack, caption, cursor, tray icon, skinned host, controls, play state,
// menus), turns the events of its host, its elements, its menus and its tray
// into calls of the playback session, the playlist commands and the secondary
// windows, and ends the process through the closing animation.
//
// Closing the window saves the play state; the "退出" commands end the
// process without saving.

#include <QDBusConnection>
#include <QElapsedTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "app/CollapseAnimation.h"
#include "app/EdgeDocker.h"
#include "app/LaunchArguments.h"
#include "app/MainControls.h"
#include "app/MainFrame.h"
#include "app/MainMenus.h"
#include "app/MainPages.h"
#include "app/MainSkin.h"
#include "app/MainTray.h"
#include "app/SecondaryWindows.h"
#include "app/WebBrowser.h"
#include "config/ConfigStore.h"
#include "effects/EqualizerState.h"
#include "effects/DeferredMasterVolume.h"
#include "net/HttpClient.h"
#include "net/NetworkService.h"
#include "player/NowPlayingPresenter.h"
#include "player/PlayStateStore.h"
#include "player/PlaybackSession.h"
#include "player/PlaybackVolume.h"
#include "player/SleepTimer.h"
#include "player/SongExtras.h"
#include "player/PlayerShell.h"
#include "player/TaskbarProgress.h"
#include "playlist/FileDropTarget.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistBoxes.h"
#include "playlist/PlaylistEditor.h"
#include "playlist/PlaylistPlayback.h"
#include "ui/PictureInAdvance.h"
#include "ui/ResourcePack.h"

namespace tavio {

// What the process hands the main window. The engine must be initialised.
struct MainWindowServices {
  PlaybackEngine& engine;
  TaskbarProgress& taskbar;
  // The boxes of the playlist commands; empty: the drawn boxes over the window.
  std::unique_ptr<PlaylistBoxes> boxes = nullptr;
  std::optional<DesktopActions> desktop = std::nullopt;
  // Ends the process once the closing animation is over; by default the
  // application's event loop returns 0.
  std::function<void()> endProcess = nullptr;
  // The dialogs of the settings and appearance windows; the desktop's by default.
  DialogDesktop dialogDesktop = {};
  // The network transport; null: the process's libcurl client.
  const HttpClient* http = nullptr;
  // The web music window's browser; null: the web engine module beside the program.
  WebBrowserFactory createWebBrowser = nullptr;
  // Shows an address in the desktop's browser; null: QDesktopServices.
  std::function<void(const QString& address)> openOnDesktop = nullptr;
  // The user's mimeapps.list that "本地关联" edits; empty: UserMimeAppsList().
  std::filesystem::path mimeAppsList = {};
  // The sleep timer's clock and the bus where logind answers; null: the system's.
  SleepTimer::Clock sleepClock = nullptr;
  std::optional<QDBusConnection> systemBus = std::nullopt;
};

class DesktopAssociation;
class SleepTimerControl;
class MusicSearch;
class OnlineDurations;

class MainWindow final : public PlayerShell {
 public:
  MainWindow(RunDirectory runDirectory, MainWindowServices services);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // The start-up sequence; ends with the window shown.
  void Start();

  // The owner callback of the host and of every element; returns 0.
  int OnHostEvent(const HostEvent& event);
  // The callback of the three popup menus.
  void OnMenuCommand(const PopupMenu& menu, int item);
  // Removes the tray icon, plays the closing animation and ends the process.
  void CloseProcess();
  // Files and addresses from the command line or a second start: added to
  // their playlists, and the first one plays.
  void Open(const std::vector<LaunchItem>& items);
  // Connects the master volume (the equalizer window's first slider) to the
  // sound server; until then it reports that it is connecting. Called once
  // the server's client is loaded, after the first frame.
  void ConnectMasterVolume();

  // The web music window (MainWindowOnline.cpp): shown by page 5, hidden and
  // shown again with the main window; created the first time it is shown.
  void ShowWebMusicWindow();
  void HideWebMusicWindow();
  bool WebMusicWindowShown() const;
  // Both menus' "在百度音乐搜索".
  void SearchMusicOnline();
  MusicSearch& MusicSearchCommand() { return *musicSearch_; }
  OnlineDurations& OnlineTimes() { return *onlineDurations_; }

  // PlayerShell
  void ShowPage(int page) override;
  int CurrentPage() const override;
  void ApplyBackground(std::string_view pictureBytes, std::string_view colorText) override;
  // After the song start that asks for it has finished.
  void OpenLyricSearch() override;

  QWidget& Window() { return frame_; }
  LayeredHost& Host() { return skin_->Host(); }
  ConfigStore& Settings() { return settings_; }
  const ResourcePack& Resources() const { return resources_; }
  MainControls& Controls() { return controls_; }
  Playlist& LocalPlaylist() { return localPlaylist_; }
  Playlist& OnlinePlaylist() { return onlinePlaylist_; }
  Playlist& PlaylistOf(PlaylistVariant variant) {
    return variant == PlaylistVariant::Local ? localPlaylist_ : onlinePlaylist_;
  }
  MainMenus& Menus() { return menus_; }
  MainTray& Tray() { return *tray_; }
  SecondaryWindows& Windows() { return *windows_; }
  PlaybackSession& Session() { return *session_; }
  PlaybackVolume& Volume() { return *volume_; }
  SleepTimerControl& SleepTimers() { return *sleepTimer_; }
  NowPlayingPresenter& Presenter() { return *presenter_; }
  PlaylistEditor& Playlists() { return *editor_; }
  NetworkService& Network() { return *network_; }
  bool Closing() const { return collapse_ != nullptr; }
  const EdgeDocker& Docker() const { return *docker_; }
  // The window's state changed: it hides into the tray when "最小化到托盘" asks.
  void OnWindowStateChanged();

 private:
  class PlaybackForPlaylists;

  void DressWindow();
  void BuildParts();
  void OnElementClick(int id);
  void PopUpListMenu(PlaylistView& list);
  // Main menu 7: asks, then makes the player the default for its audio types, or gives them back.
  void ToggleDesktopAssociation();
  void BuildSleepTimer();
  void ShowDesktopAssociation();
  // Hides the main window and the web music window; the tray icon brings the main window back.
  void HideIntoTray();
  void OnSettingsSaved();
  std::string TrayState() const;
  // The equalizer window, the volume popup and the volume wheel (MainWindowSound.cpp).
  void BuildSoundParts();
  std::unique_ptr<EqualizerWindow> MakeEqualizerWindow();
  std::unique_ptr<VolumePopup> MakeVolumePopup();
  int TurnVolumeWheel(int wheelDelta);
  void CloseSoundParts();
  void RepaintViews();
  // The online parts and the web music page (MainWindowOnline.cpp).
  void BuildOnlineParts();
  std::unique_ptr<WebMusic> MakeWebMusic();
  void CloseOnlineParts();
  void BuildSecondaryWindows();
  bool Is(int id, const UiElement& element) const { return element.IsRegistered() && element.Id() == id; }

  RunDirectory runDirectory_;
  MainWindowServices services_;
  ConfigStore settings_;
  ResourcePack resources_;
  PictureInAdvance backgroundInAdvance_;  // start-up only: taken by the first ApplyBackground
  MainFrame frame_;
  std::unique_ptr<MainTray> tray_;
  std::unique_ptr<EdgeDocker> docker_;
  std::unique_ptr<MainSkin> skin_;
  Playlist localPlaylist_;  // before the controls that draw them
  Playlist onlinePlaylist_;
  MainControls controls_;
  std::unique_ptr<MainPages> pages_;
  MainMenus menus_;
  std::unique_ptr<NetworkService> network_;  // outlives every job's owner below
  std::unique_ptr<PlaybackSession> session_;
  std::unique_ptr<NowPlayingPresenter> presenter_;
  std::unique_ptr<SongExtras> extras_;
  std::unique_ptr<PlayStateStore> playState_;
  std::unique_ptr<PlaybackVolume> volume_;  // before the windows that show it
  // After the session: they use its equalizer effects and go before it.
  std::unique_ptr<DeferredMasterVolume> masterVolume_;
  std::unique_ptr<EqualizerState> equalizerState_;
  std::unique_ptr<PlaybackForPlaylists> playlistPlayback_;
  std::unique_ptr<PlaylistEditor> editor_;
  std::unique_ptr<FileDropTarget> dropTarget_;
  // "跟随窗口" as start-up read it, before the web music window exists.
  bool followWebMusic_ = false;
  // The online parts use the player, the lists and the network service: they go first.
  std::unique_ptr<OnlineDurations> onlineDurations_;
  std::unique_ptr<MusicSearch> musicSearch_;
  std::unique_ptr<DesktopAssociation> association_;
  std::unique_ptr<SleepTimerControl> sleepTimer_;  // drives the player and the tray: goes before them
  // Its windows show and drive everything above: they go before it.
  std::unique_ptr<SecondaryWindows> windows_;
  std::unique_ptr<CollapseAnimation> collapse_;

  // How long a close waits for files being added, and how often it looks.
  static constexpr std::chrono::seconds kAddedFilesWait{10};
  static constexpr std::chrono::milliseconds kAddedFilesPoll{50};
  // True when a window close is put off until the open question is answered
  // and files being added are in.
  bool WaitForAddedFiles();
  QElapsedTimer closeWait_;  // started by the first close that waited for files
};

}  // namespace tavio
