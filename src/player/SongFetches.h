#pragma once
// The network work a song start asks for, run on the network service: the
// artist's picture (from the disk cache, else the picture interface, whose
// answer is then cached; decoded on the worker) and the automatic lyrics download (each lyric
// source in turn; found lyrics are saved). One job of each kind at a time:
// a new request, or StopAll when another song opens, drops the old result.

#include <QImage>
#include <QSize>
#include <functional>
#include <string>

#include "base/RunDirectory.h"
#include "lyrics/LyricQuery.h"
#include "net/NetworkService.h"

namespace tavio {

class ConfigStore;

class SongFetches {
 public:
  // network and config must outlive this.
  SongFetches(NetworkService& network, const ConfigStore& config, RunDirectory runDirectory);

  // Calls show on the UI thread with the artist's picture, decoded to fit box
  // (DecodePictureToFit; null when the bytes are no picture); not at all when
  // the artist is empty or no picture is found.
  void FetchArtistPicture(std::string artist, QSize box, std::function<void(QImage picture)> show);

  // Asks the lyric sources for the song (FindSongLyrics: the lyrics server's
  // exact match, else the open lyrics database's synced lyrics). Found lyrics
  // are saved in the lyrics folder under fileTitle, then saved runs;
  // otherwise (nothing found, a failed save) notFound runs. On the UI thread.
  void DownloadLyrics(LyricQuery query, std::string fileTitle, std::function<void()> saved,
                      std::function<void()> notFound);

  void StopAll();
  bool Busy() const { return pictureJob_.Running() || lyricsJob_.Running(); }

 private:
  NetworkService& network_;
  const ConfigStore& config_;
  RunDirectory runDirectory_;
  NetworkJob pictureJob_;
  NetworkJob lyricsJob_;
};

}  // namespace tavio
