/*
 * Opens a search for the playing song on the music search site, but only after a quick
 * reachability test. The test runs as a network job, and its result callback either shows a
 * warning or builds the search address and hands it to the desktop.
 */
#include "app/MusicSearch.h"

#include <QWidget>

#include "config/ConfigStore.h"
#include "online/ServiceAddress.h"
#include "online/WebLinks.h"
#include "playlist/PlaylistBoxes.h"
#include "ui/QtText.h"
#include "ui/dialogs/SystemSound.h"

namespace tavio {

bool ConnectionAnswers(const HttpClient& client, std::string_view address, std::chrono::milliseconds limit) {
  HttpTransfer transfer;
  transfer.Url = std::string(address) + "/";
  transfer.Method = "HEAD";
  transfer.FollowRedirects = false;
  // The same limit bounds connecting, stalling and the whole transfer.
  transfer.ConnectTimeout = limit;
  transfer.StallTimeout = limit;
  transfer.TotalTimeout = limit;
  return client.Perform(transfer).Completed;
}

void MusicSearch::Start() {
  const std::string base = ServiceAddress(parts_.config, OnlineService::MusicSearch);
  // The base address is read once and captured by value, so the test and the search address use
  // the same site.
  job_ = parts_.network.Start<bool>(
      "music search connection test", [base](const HttpClient& client) { return ConnectionAnswers(client, base); },
      [this, base](bool connected) {
        if (!connected) {
          parts_.boxes.Notify(QStringLiteral("网络异常！"), QStringLiteral("网络连接出现异常，请检查您的网络连接！"),
                              kWarningIcon);
          return;
        }
        // The title of the song that plays now, not when the search was asked for.
        const std::string title = parts_.config.ReadSetting(kBaiduIni, "当前正在播放", "播放中");
        // Without an opener set, a successful test leads to nothing.
        if (parts_.openOnDesktop) parts_.openOnDesktop(QtText(MusicSearchAddress(base, title)));
      });
}

}  // namespace tavio
