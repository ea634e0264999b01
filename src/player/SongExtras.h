#pragma once
// What a song start shows beside the song itself: its lyrics in the lyrics
// view and its picture on the picture button.
//
// Lyrics come from the lyric files (beside the song, else in "Lrc"), else
// from the song's tags, read with the tags' picture decoded on the worker
// that opens the song; a local song without any, with "自动下载歌词" on,
// downloads them when a lyric source has them for it and otherwise offers
// the lyric search window. The picture is the tags' picture at once and, for
// an MP3 song (or a song of the cover-keeping formats without a cover) with
// "获取歌手头像及专辑" on, the artist's picture once it arrives; the lookup
// runs once per song and later actions show its result. Without network the
// tags' picture stands in and the search window opens instead of a download.
//
// It follows the playback session: the lyrics load when a stream is set up,
// the picture is shown at every action. Every result belongs to the song it
// was asked for: a new opening drops what is still on its way for the
// previous one. UI thread only.

#include <QImage>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/RunDirectory.h"
#include "player/OpenedSong.h"
#include "player/PlaybackSession.h"
#include "player/SongFetches.h"

namespace tavio {

class ConfigStore;
class ImageButton;
class LyricsView;
class NetworkService;
class PlayerShell;
class ResourcePack;

// What a song's opening worker reads and decodes for its extras.
struct PreparedExtras {
  std::string lyrics;  // the text of its lyric file or its tags' lyrics; empty without either
  QImage picture;      // its tags' picture, fitted to the button; null without one or when it does not decode
};

class SongExtras final : public PlaybackListener {
 public:
  // All must outlive this object.
  SongExtras(ConfigStore& config, const ResourcePack& resources, RunDirectory runDirectory, LyricsView& lyrics,
             ImageButton& pictureButton, PlayerShell& shell);

  void UseNetwork(NetworkService& network);
  // What the session's opening worker runs for every song.
  StreamOpener::Prepare Preparation() const;

  void SongOpening() override;
  void ActionApplied(const AppliedAction& applied) override;
  void ProgressTicked(std::int64_t, std::int64_t) override {}
  void PlayModeChanged(int) override {}

  // Reads the song's lyric files again, after lyrics were saved for it.
  void ReloadLyrics(const OpenedSong& song);

  bool Busy() const { return fetches_ && fetches_->Busy(); }

 private:
  // The song's lyrics into the view, downloading or offering the search
  // where the song has none and the settings ask for it.
  void ShowLyrics(const OpenedSong& song);
  void DownloadLyricsOrOfferSearch(const OpenedSong& song);
  // The picture button for the song: its tags' or its artist's picture.
  void ShowPicture(const OpenedSong& song);
  void ShowArtistPicture(const OpenedSong& song);
  // Shows the picture, or "Default.png" for a null one.
  void ShowImage(QImage picture);
  QSize PictureBox() const;

  ConfigStore& config_;
  const ResourcePack& resources_;
  RunDirectory runDirectory_;
  LyricsView& lyrics_;
  ImageButton& pictureButton_;
  PlayerShell& shell_;
  std::uint64_t songSerial_ = 0;  // counts songs: a result for an older one is dropped
  QImage artistPicture_;          // fetched for the song that plays
  bool artistPictureAsked_ = false;
  std::unique_ptr<SongFetches> fetches_;  // null without network
};

}  // namespace tavio
