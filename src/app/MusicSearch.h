#pragma once
// "在百度音乐搜索": searches the music search site for the song that plays
// (the title the player wrote to "baidu.ini"), in the desktop's browser.
// First a HEAD request to the site, on a worker and at most 5 seconds, tells
// whether it can be reached; when not, the notice "网络连接出现异常，请检查您的网络连接！"
// (title "网络异常！") says so.

#include <QString>
#include <chrono>
#include <functional>
#include <string_view>

#include "net/NetworkService.h"

namespace tavio {

class ConfigStore;
class PlaylistBoxes;

inline constexpr std::chrono::seconds kConnectionTestLimit{5};

// Blocking: true when a HEAD request to the address got any answer in time.
bool ConnectionAnswers(const HttpClient& client, std::string_view address,
                       std::chrono::milliseconds limit = kConnectionTestLimit);

struct MusicSearchParts {
  NetworkService& network;
  const ConfigStore& config;
  PlaylistBoxes& boxes;
  std::function<void(const QString& address)> openOnDesktop;
};

class MusicSearch {
 public:
  explicit MusicSearch(MusicSearchParts parts) : parts_(std::move(parts)) {}

  // SearchMusicOnline; a search asked for while one is testing replaces it.
  void Start();
  bool Busy() const { return job_.Running(); }

 private:
  MusicSearchParts parts_;
  NetworkJob job_;
};

}  // namespace tavio
