#include "player/SongExtras.h"

#include "config/ConfigStore.h"
#include "lyrics/LyricsView.h"
#include "lyrics/SongLyrics.h"
#include "player/PlayerShell.h"
#include "ui/ImageButton.h"
#include "ui/PictureDecoding.h"
#include "ui/ResourcePack.h"

namespace tavio {
namespace {

std::string_view TagPicture(const OpenedSong& song) {
  return {reinterpret_cast<const char*>(song.tags.Picture.data()), song.tags.Picture.size()};
}

}  // namespace

SongExtras::SongExtras(ConfigStore& config, const ResourcePack& resources, RunDirectory runDirectory,
                       LyricsView& lyrics, ImageButton& pictureButton, PlayerShell& shell)
    : config_(config),
      resources_(resources),
      runDirectory_(std::move(runDirectory)),
      lyrics_(lyrics),
      pictureButton_(pictureButton),
      shell_(shell) {}

void SongExtras::UseNetwork(NetworkService& network) {
  fetches_ = std::make_unique<SongFetches>(network, config_, runDirectory_);
}

void SongExtras::ActionApplied(const AppliedAction& applied) {
  if (applied.stream == 0) return;
  if (applied.newStream) ShowLyrics(applied.song);
  // A song whose kind has no tags, or a WMA song whose tags could not be
  // read, leaves the picture as it was.
  const SongKind kind = applied.song.kind;
  if (kind == SongKind::Other || (kind == SongKind::Wma && !applied.song.tagsRead)) return;
  ShowPicture(applied.song);
}

void SongExtras::SongOpening() {
  ++songSerial_;
  artistPicture_.clear();
  artistPictureAsked_ = false;
  if (fetches_) fetches_->StopAll();
}

void SongExtras::ShowLyrics(const OpenedSong& song) {
  const std::string lyrics = ReadSongLyrics(runDirectory_, song.LocalFile(), song.entry.title);
  // Songs of the online list never fetch lyrics; a song with lyrics needs none.
  if (song.variant == PlaylistVariant::Local && lyrics.empty() &&
      config_.ReadBoolSetting(kConfigIni, "歌词配置", "自动下载歌词")) {
    DownloadLyricsOrOfferSearch(song);
  }
  lyrics_.LoadLyrics(lyrics);
  lyrics_.Paint(true);
}

void SongExtras::ReloadLyrics(const OpenedSong& song) {
  lyrics_.LoadLyrics(ReadSongLyrics(runDirectory_, song.LocalFile(), song.entry.title));
  lyrics_.Paint(true);
}

// An exact match is saved and shown without a window; anything else opens
// the lyric search window. Only MP3 songs with artist and title can search.
void SongExtras::DownloadLyricsOrOfferSearch(const OpenedSong& song) {
  if (!fetches_ || song.kind != SongKind::Mp3 || song.tags.Artist.empty() || song.tags.Title.empty()) {
    shell_.OpenLyricSearch();
    return;
  }
  const std::uint64_t serial = songSerial_;
  fetches_->DownloadLyrics(
      song.tags.Artist, song.tags.Title, song.entry.title,
      [this, serial, song] {
        if (serial == songSerial_) ReloadLyrics(song);
      },
      [this, serial] {
        if (serial == songSerial_) shell_.OpenLyricSearch();
      });
}

void SongExtras::ShowPicture(const OpenedSong& song) {
  if (song.kind == SongKind::Mp3) {
    ShowArtistPicture(song);
  } else {
    ShowPictureBytes(TagPicture(song));
  }
}

void SongExtras::ShowArtistPicture(const OpenedSong& song) {
  if (!artistPicture_.empty()) {
    ShowPictureBytes(artistPicture_);
    return;
  }
  ShowPictureBytes(TagPicture(song));
  if (artistPictureAsked_ || !fetches_ || !config_.ReadBoolSetting(kConfigIni, "歌词配置", "获取歌手头像及专辑")) return;
  artistPictureAsked_ = true;
  const std::uint64_t serial = songSerial_;
  fetches_->FetchArtistPicture(song.tags.Artist, [this, serial](std::string picture) {
    if (serial != songSerial_) return;
    artistPicture_ = std::move(picture);
    ShowPictureBytes(artistPicture_);
  });
}

// Shows the picture, or "Default.png" when there is none or it cannot be
// decoded. The button is in picture mode: one picture fitted in every state.
void SongExtras::ShowPictureBytes(std::string_view pictureBytes) {
  QImage picture = DecodePicture(pictureBytes);
  if (picture.isNull()) picture = ResourcePicture(resources_, "Default.png");
  pictureButton_.SetSprite(std::move(picture));
}

}  // namespace tavio
