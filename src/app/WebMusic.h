#pragma once
// The web music page of the main window: the web music window (created the
// first time it is shown; its browser runs while it is on screen) and what
// its links do.
//
// OnLinkRequest: links outside the site go to the desktop's browser (http and
// https) or nowhere; site pages show in the window; a whole list is refused
// with "不支持整列表播放！"; a song page is downloaded and read on a worker,
// and a song with a playable audio address is appended to the online list,
// saved and played, else "不是有效的音乐地址！". A newer link drops the page
// still being read.
//
// The page's scripts may only show site pages in the window on their own:
// a new window, the desktop's browser, a song and a notice each need the
// user's input on the page (UserGestureGate). The notices are aside
// (PlaylistBoxes::NotifyAside): a page never holds the player up.

#include <QString>
#include <functional>
#include <memory>

#include "app/WebMusicWindow.h"
#include "net/NetworkService.h"
#include "online/SongPage.h"
#include "online/UserGestureGate.h"
#include "online/WebLinks.h"
#include "ui/SingleWindow.h"

namespace tavio {

class NowPlayingPresenter;
class OnlineDurations;
class PlaybackSession;
class PlaylistBoxes;
class Playlist;

struct WebMusicParts {
  ConfigStore& config;
  const ResourcePack& resources;
  QWidget& mainWindow;
  NetworkService& network;
  PlaylistBoxes& boxes;
  PlaybackSession& session;
  Playlist& onlinePlaylist;
  NowPlayingPresenter& nowPlaying;
  OnlineDurations& durations;
  std::function<void(const QString& address)> openOnDesktop;
  WebBrowserFactory createBrowser;
  QByteArray framePicture;
};

class WebMusic {
 public:
  // followMode: "跟随窗口" as start-up read it. Everything given outlives this.
  WebMusic(WebMusicParts parts, bool followMode);
  ~WebMusic();

  // Creates the window on first use; showing and hiding keep its page. The
  // window is on screen only while the main window is (see WebMusicWindow).
  void Show();
  void Hide();
  // The page is shown: its window is on screen or waits for the main window.
  bool Shown() const;
  WebMusicWindow* Window() const { return window_.Get(); }

  void OnLinkRequest(const QString& address, bool newWindow);
  // True while a song page is being read.
  bool Reading() const { return job_.Running(); }

 private:
  bool UserStandsBehind(LinkAction action, bool newWindow);
  void PlayWebSong(const WebSong& song);
  void AddWebSong(const WebSong& song);
  void Tell(const QString& text);

  WebMusicParts parts_;
  bool followMode_;  // until the window exists; then the window keeps it
  UserGestureGate gestures_;
  SingleWindow<WebMusicWindow> window_;  // its close button only hides it
  NetworkJob job_;  // last: stopped before what its result touches goes
};

}  // namespace tavio
