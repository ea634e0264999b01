/*
 * Runs two kinds of network job, each held in its own NetworkJob member, so a new request or
 * StopAll drops the one before. Service addresses and the cache are read on the calling thread,
 * and only plain values are copied into the worker lambda. The second lambda receives the worker's
 * result and calls the caller's callback.
 */
#include "player/SongFetches.h"

#include <optional>

#include "lyrics/ArtistPicture.h"
#include "lyrics/ArtistPictureCache.h"
#include "lyrics/LyricSources.h"
#include "lyrics/SongLyrics.h"
#include "online/ServiceAddress.h"
#include "ui/PictureDecoding.h"

namespace tavio {

SongFetches::SongFetches(NetworkService& network, const ConfigStore& config, RunDirectory runDirectory)
    : network_(network), config_(config), runDirectory_(std::move(runDirectory)) {}

void SongFetches::FetchArtistPicture(std::string artist, QSize box, std::function<void(QImage picture)> show) {
  // The stop comes before the empty check, so an empty artist still drops a picture pending for
  // the previous song.
  pictureJob_.Stop();
  if (artist.empty()) return;
  // Settings are read here, on the UI thread; the worker gets plain values.
  const std::string interfaceBase = ServiceAddress(config_, OnlineService::ArtistPictures);
  const ArtistPictureCache cache = ArtistPictureCache::InRunDirectory(runDirectory_);
  pictureJob_ = network_.Start<std::optional<QImage>>(
      "artist picture",
      [cache, interfaceBase, box, artist = std::move(artist)](const HttpClient& client) -> std::optional<QImage> {
        // The cache is tried first; only a miss asks the picture interface, and only a picture
        // that was found is stored.
        std::optional<std::string> picture = cache.Load(artist);
        if (!picture) {
          picture = tavio::FetchArtistPicture(client, interfaceBase, artist);
          if (picture) cache.Store(artist, *picture);
        }
        if (!picture) return std::nullopt;
        return DecodePictureToFit(*picture, box);
      },
      [show = std::move(show)](std::optional<QImage> picture) {
        // nullopt means no picture was found, and then show is never called.
        if (picture) show(*std::move(picture));
      });
}

void SongFetches::DownloadLyrics(LyricQuery query, std::string fileTitle, std::function<void()> saved,
                                 std::function<void()> notFound) {
  const LyricServices services{ServiceAddress(config_, OnlineService::LyricsServer),
                               ServiceAddress(config_, OnlineService::Lrclib)};
  lyricsJob_ = network_.Start<bool>(
      "lyrics at song start",
      [runDirectory = runDirectory_, services, query = std::move(query),
       fileTitle = std::move(fileTitle)](const HttpClient& client) {
        const FoundLyrics found = FindSongLyrics(client, services, query);
        // Empty text skips the save because of the short-circuit, and a failed save also yields
        // false; either way notFound runs.
        return !found.text.empty() && SaveFolderLyrics(runDirectory, fileTitle, found.text);
      },
      [saved = std::move(saved), notFound = std::move(notFound)](bool done) { done ? saved() : notFound(); });
}

void SongFetches::StopAll() {
  // Stopping both jobs means neither callback for the previous song arrives.
  pictureJob_.Stop();
  lyricsJob_.Stop();
}

}  // namespace tavio
