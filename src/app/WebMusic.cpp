#include "app/WebMusic.h"

#include "online/ServiceAddress.h"
#include "online/WebLinks.h"
#include "player/PlaybackSession.h"
#include "playlist/OnlineDurations.h"
#include "playlist/PlaylistBoxes.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistStore.h"
#include "playlist/Playlist.h"
#include "player/NowPlayingPresenter.h"
#include "ui/QtText.h"

namespace tavio {

WebMusic::WebMusic(WebMusicParts parts, bool followMode)
    : parts_(std::move(parts)), followMode_(followMode), window_(ClosedWindow::Kept, [this] {
        return std::make_unique<WebMusicWindow>(
            WebMusicContext{
                .config = parts_.config,
                .resources = parts_.resources,
                .mainWindow = parts_.mainWindow,
                .createBrowser = parts_.createBrowser,
                .linkRequested = [this](const QString& address, bool newWindow) { OnLinkRequest(address, newWindow); },
                .userInput = [this] { gestures_.NoteUserInput(UserGestureGate::Clock::now()); }},
            parts_.framePicture, followMode_);
      }) {}

WebMusic::~WebMusic() { job_.Stop(); }

void WebMusic::Show() {
  window_.Open([](WebMusicWindow& window) { window.ShowWithMainWindow(); }, [](WebMusicWindow&) {});
}

void WebMusic::Hide() {
  if (WebMusicWindow* window = window_.Get()) window->HideFromPage();
}

bool WebMusic::Shown() const { return window_.Get() && window_.Get()->Wanted(); }

void WebMusic::Tell(const QString& text) { parts_.boxes.NotifyAside(QString(), text, 0); }

// Showing a site page in the window is all a page may do on its own; the
// rest uses up the user's input it follows (UserGestureGate).
bool WebMusic::UserStandsBehind(LinkAction action, bool newWindow) {
  const auto now = UserGestureGate::Clock::now();
  if (action == LinkAction::OpenOnDesktop) return gestures_.TakeDesktopLaunch(now);
  if (action == LinkAction::Ignore || (action == LinkAction::ShowInWindow && !newWindow)) return true;
  return gestures_.TakeGesture(now);
}

void WebMusic::OnLinkRequest(const QString& address, bool newWindow) {
  const std::string link = address.toStdString();
  const std::string site = ServiceAddress(parts_.config, OnlineService::WebMusicSite);
  const LinkAction action = DecideLink(link, site);
  if (!UserStandsBehind(action, newWindow)) return;
  switch (action) {
    case LinkAction::ShowInWindow:
      if (Window()) Window()->ShowSitePage(address);
      break;
    case LinkAction::RefuseWholeList:
      Tell(QStringLiteral("不支持整列表播放！"));
      break;
    case LinkAction::PlaySongPage:
      job_ = parts_.network.Start<WebSong>(
          "web music song page", [link](const HttpClient& client) { return ScrapeSongPage(client, link); },
          [this](WebSong song) { PlayWebSong(song); });
      break;
    case LinkAction::OpenOnDesktop:
      if (parts_.openOnDesktop) parts_.openOnDesktop(address);
      break;
    case LinkAction::Ignore:
      break;
  }
}

void WebMusic::PlayWebSong(const WebSong& song) {
  if (!song.HasAudio() || !IsPlayableAudioAddress(song.AudioUrl)) {
    Tell(QStringLiteral("不是有效的音乐地址！"));
    return;
  }
  // The new row first, so the song that plays is the row just added.
  AddWebSong(song);
  if (Window()) Window()->Frame().SetTitle(QStringLiteral("正在播放 - ") + QtText(song.Name));
  // The page's names replace what the controller shows for a bare address.
  // This object and the controller go together when the player closes, with
  // no event between, so the call never outlives it.
  parts_.session.PlayAddress(song.AudioUrl, [this, song] { parts_.nowPlaying.ShowSongNames(song.Name, song.Singer); });
}

void WebMusic::AddWebSong(const WebSong& song) {
  Playlist& list = parts_.onlinePlaylist;
  list.Append({song.Name, std::string(kUnknownDuration), song.AudioUrl});
  SavePlaylist(list, parts_.config.runDirectory().Resolve(kOnlinePlaylistFile).string());
  parts_.durations.Measure({song.AudioUrl});
}

}  // namespace tavio
