#include "player/SongFetches.h"

#include <optional>

#include "lyrics/ArtistPicture.h"
#include "lyrics/ArtistPictureCache.h"
#include "lyrics/LyricSearch.h"
#include "lyrics/SongLyrics.h"
#include "online/ServiceAddress.h"

namespace tavio {

SongFetches::SongFetches(NetworkService& network, const ConfigStore& config, RunDirectory runDirectory)
    : network_(network), config_(config), runDirectory_(std::move(runDirectory)) {}

void SongFetches::FetchArtistPicture(std::string artist, std::function<void(std::string)> show) {
  pictureJob_.Stop();
  if (artist.empty()) return;
  // Settings are read here, on the UI thread; the worker gets plain values.
  const std::string interfaceBase = ServiceAddress(config_, OnlineService::ArtistPictures);
  const ArtistPictureCache cache = ArtistPictureCache::InRunDirectory(runDirectory_);
  pictureJob_ = network_.Start<std::optional<std::string>>(
      "artist picture",
      [cache, interfaceBase, artist = std::move(artist)](const HttpClient& client) {
        if (std::optional<std::string> kept = cache.Load(artist)) return kept;
        std::optional<std::string> picture = tavio::FetchArtistPicture(client, interfaceBase, artist);
        if (picture) cache.Store(artist, *picture);
        return picture;
      },
      [show = std::move(show)](std::optional<std::string> picture) {
        if (picture) show(*std::move(picture));
      });
}

void SongFetches::DownloadLyrics(std::string artist, std::string title, std::string fileTitle,
                                 std::function<void()> saved, std::function<void()> notFound) {
  const std::string serverBase = ServiceAddress(config_, OnlineService::LyricsServer);
  lyricsJob_ = network_.Start<bool>(
      "lyrics at song start",
      [runDirectory = runDirectory_, serverBase, artist = std::move(artist), title = std::move(title),
       fileTitle = std::move(fileTitle)](const HttpClient& client) {
        const std::vector<LyricMatch> matches = SearchLyrics(client, serverBase, artist, title);
        const LyricMatch* match = FindExactMatch(matches, artist, title);
        if (match == nullptr) return false;
        const std::string lyrics = FetchLyrics(client, *match);
        return !lyrics.empty() && SaveFolderLyrics(runDirectory, fileTitle, lyrics);
      },
      [saved = std::move(saved), notFound = std::move(notFound)](bool done) { done ? saved() : notFound(); });
}

void SongFetches::StopAll() {
  pictureJob_.Stop();
  lyricsJob_.Stop();
}

}  // namespace tavio
