// The main window's online parts: the web music window of page 5, the
// address window and the music search.

#include <QDesktopServices>
#include <QUrl>

#include "app/AddressWindow.h"
#include "app/MainWindow.h"
#include "app/MusicSearch.h"
#include "app/WebBrowserModule.h"
#include "app/WebMusic.h"
#include "playlist/OnlineDurations.h"
#include "ui/dialogs/DialogPlacement.h"

namespace tavio {

void MainWindow::BuildOnlineParts() {
  if (!services_.createWebBrowser) {
    services_.createWebBrowser = [](QWidget& parent, const WebBrowserCallbacks& callbacks) {
      return CreateWebBrowser(DefaultWebBrowserModule(), parent, callbacks);
    };
  }
  if (!services_.openOnDesktop) {
    services_.openOnDesktop = [](const QString& address) { QDesktopServices::openUrl(QUrl(address)); };
  }
  onlineDurations_ = std::make_unique<OnlineDurations>(services_.engine, *network_, onlinePlaylist_, settings_);
  editor_->SetAddressDurationMeasure(
      [this](std::vector<std::string> addresses) { onlineDurations_->Measure(std::move(addresses)); });
  webMusic_ = std::make_unique<WebMusic>(WebMusicParts{.config = settings_,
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
  pages_->SetWebMusicPage(
      {.shown = [this] { return WebMusicWindowShown(); }, .show = [this] { ShowWebMusicWindow(); }});
  musicSearch_ = std::make_unique<MusicSearch>(MusicSearchParts{
      .network = *network_, .config = settings_, .boxes = *services_.boxes, .openOnDesktop = services_.openOnDesktop});
}

void MainWindow::CloseOnlineParts() {
  addressWindow_.reset();
  musicSearch_.reset();
  webMusic_.reset();
  if (editor_) editor_->SetAddressDurationMeasure(nullptr);
  onlineDurations_.reset();
}

void MainWindow::ShowWebMusicWindow() {
  if (webMusic_) webMusic_->Show();
}

void MainWindow::HideWebMusicWindow() {
  if (webMusic_) webMusic_->Hide();
}

bool MainWindow::WebMusicWindowShown() const { return webMusic_ && webMusic_->Shown(); }

void MainWindow::OpenAddressWindow() {
  if (!addressWindow_) {
    addressWindow_ = std::make_unique<AddressWindow>(
        [this](const std::string& addresses, const std::string& name) {
          if (editor_) editor_->AddAddress(addresses, name);
        },
        SkinFramePicture(runDirectory_));
    CentreOnOwnerScreen(*addressWindow_, &frame_);
  }
  addressWindow_->show();
  addressWindow_->raise();
  addressWindow_->activateWindow();
}

void MainWindow::SearchMusicOnline() {
  if (musicSearch_) musicSearch_->Start();
}

}  // namespace tavio
