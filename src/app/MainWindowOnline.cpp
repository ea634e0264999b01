// The main window's online parts: the web music page of page 5 (its window
// is one of the secondary windows), the play times of online addresses and
// the music search.

#include <QDesktopServices>
#include <QUrl>

#include "app/MainWindow.h"
#include "app/MusicSearch.h"
#include "app/WebBrowserProcess.h"
#include "playlist/OnlineDurations.h"
#include "ui/dialogs/DialogPlacement.h"

namespace tavio {

// Default factories are filled in only where services_ left them empty, so ones supplied
// beforehand are kept. onlineDurations_ is built before the editor's measure callback is set,
// because that callback dereferences it without a check.
void MainWindow::BuildOnlineParts() {
  if (!services_.createWebBrowser) {
    services_.createWebBrowser = [](QWidget& parent, const WebBrowserCallbacks& callbacks) {
      return StartBrowserProcess(DefaultBrowserProgram(), parent, callbacks);
    };
  }
  if (!services_.openOnDesktop) {
    services_.openOnDesktop = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
  }
  onlineDurations_ = std::make_unique<OnlineDurations>(services_.engine, *network_, onlinePlaylist_, settings_);
  // The editor may call this callback at any time until CloseOnlineParts clears it.
  editor_->SetAddressDurationMeasure(
      [this](std::vector<std::string> addresses) { onlineDurations_->Measure(std::move(addresses)); });
  pages_->SetWebMusicPage(
      {.shown = [this] { return WebMusicWindowShown(); }, .show = [this] { ShowWebMusicWindow(); }});
  musicSearch_ = std::make_unique<MusicSearch>(MusicSearchParts{
      .network = *network_, .config = settings_, .boxes = *services_.boxes, .openOnDesktop = services_.openOnDesktop});
}

// Dereferences network_, session_, presenter_ and onlineDurations_, so it needs a live session and
// must run after BuildOnlineParts.
std::unique_ptr<WebMusic> MainWindow::MakeWebMusic() {
  auto page = std::make_unique<WebMusic>(WebMusicParts{.config = settings_,
                                                       .resources = resources_,
                                                       .mainWindow = frame_,
                                                       .network = *network_,
                                                       .boxes = *services_.boxes,
                                                       .session = *session_,
                                                       .onlinePlaylist = onlinePlaylist_,
                                                       .nowPlaying = *presenter_,
                                                       .durations = *onlineDurations_,
                                                       .openOnDesktop = services_.openOnDesktop,
                                                       .createBrowser = services_.createWebBrowser,
                                                       .framePicture = SkinFramePicture(runDirectory_)},
                                         followWebMusic_);
  return page;
}

void MainWindow::CloseOnlineParts() {
  musicSearch_.reset();
  // The callback is cleared before onlineDurations_ is destroyed, so the editor cannot call into a
  // deleted measurer; editor_ may already be gone.
  if (editor_) editor_->SetAddressDurationMeasure(nullptr);
  onlineDurations_.reset();
}

void MainWindow::ShowWebMusicWindow() {
  if (windows_) windows_->ShowWebMusic();
}

void MainWindow::HideWebMusicWindow() {
  if (windows_) windows_->HideWebMusic();
}

// Reports false while the secondary windows do not exist.
bool MainWindow::WebMusicWindowShown() const { return windows_ && windows_->WebMusicShown(); }

void MainWindow::SearchMusicOnline() {
  // Does nothing before BuildOnlineParts or after CloseOnlineParts.
  if (musicSearch_) musicSearch_->Start();
}

}  // namespace tavio
