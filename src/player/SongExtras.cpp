#include "player/SongExtras.h"

#include "base/DurationFormat.h"
#include "config/ConfigStore.h"
#include "lyrics/LyricsView.h"
#include "lyrics/SongLyrics.h"
#include "player/PlayerShell.h"
#include "ui/ImageButton.h"
#include "ui/PictureDecoding.h"
#include "ui/ResourcePack.h"

namespace tavio {
namespace {

const PreparedExtras& PreparedFor(const OpenedSong& song) {
  static const PreparedExtras kNothing;
  return song.prepared ? *song.prepared : kNothing;
}

// A lyric file beside the song or in "Lrc", else the lyrics embedded in its tags.
std::string LyricsOf(const RunDirectory& runDirectory, const OpenedSong& song) {
  std::string lyrics = ReadSongLyrics(runDirectory, song.LocalFile(), song.entry.title);
  return lyrics.empty() ? song.tags.Lyrics : lyrics;
}

// MP3 songs show the artist's picture once it arrives; WMA and APE songs
// only their tags' picture; the formats that keep a cover show it, and the
// artist's picture only when they have none.
bool ShowsArtistPicture(const OpenedSong& song, const PreparedExtras& prepared) {
  switch (song.kind) {
    case SongKind::Mp3: return true;
    case SongKind::Wma:
    case SongKind::Ape:
    case SongKind::Other: return false;
    default: return prepared.picture.isNull();
  }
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

// Pictures are decoded at twice the button's size, sharp on screens of any
// pixel ratio up to 2, and never larger.
QSize SongExtras::PictureBox() const { return (pictureButton_.Bounds().size() * 2).toSize(); }

StreamOpener::Prepare SongExtras::Preparation() const {
  return [runDirectory = runDirectory_, box = PictureBox()](const OpenedSong& song) {
    auto prepared = std::make_shared<PreparedExtras>();
    prepared->lyrics = LyricsOf(runDirectory, song);
    const auto& bytes = song.tags.Picture;
    prepared->picture =
        DecodePictureToFit(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), box);
    return std::shared_ptr<const PreparedExtras>(std::move(prepared));
  };
}

void SongExtras::SongOpening() {
  ++songSerial_;
  artistPicture_ = QImage();
  artistPictureAsked_ = false;
  if (fetches_) fetches_->StopAll();
}

void SongExtras::ShowLyrics(const OpenedSong& song) {
  const std::string& lyrics = PreparedFor(song).lyrics;
  // Songs of the online list never fetch lyrics; a song with lyrics needs none.
  if (song.variant == PlaylistVariant::Local && lyrics.empty() &&
      config_.ReadBoolSetting(kConfigIni, "歌词配置", "自动下载歌词")) {
    DownloadLyricsOrOfferSearch(song);
  }
  lyrics_.LoadLyrics(lyrics);
  lyrics_.Paint(true);
}

void SongExtras::ReloadLyrics(const OpenedSong& song) {
  lyrics_.LoadLyrics(LyricsOf(runDirectory_, song));
  lyrics_.Paint(true);
}

// Lyrics a source finds for the song are saved and shown without a window;
// anything else opens the lyric search window. Only songs whose tags name
// artist and title can search.
void SongExtras::DownloadLyricsOrOfferSearch(const OpenedSong& song) {
  if (!fetches_ || song.tags.Artist.empty() || song.tags.Title.empty()) {
    shell_.OpenLyricSearch();
    return;
  }
  const std::uint64_t serial = songSerial_;
  LyricQuery query{song.tags.Artist, song.tags.Title, song.tags.Album,
                   static_cast<int>(ParseDuration(song.entry.time))};
  fetches_->DownloadLyrics(
      std::move(query), song.entry.title,
      [this, serial, song] {
        if (serial == songSerial_) ReloadLyrics(song);
      },
      [this, serial] {
        if (serial == songSerial_) shell_.OpenLyricSearch();
      });
}

void SongExtras::ShowPicture(const OpenedSong& song) {
  if (ShowsArtistPicture(song, PreparedFor(song))) {
    ShowArtistPicture(song);
  } else {
    ShowImage(PreparedFor(song).picture);
  }
}

void SongExtras::ShowArtistPicture(const OpenedSong& song) {
  if (!artistPicture_.isNull()) {
    ShowImage(artistPicture_);
    return;
  }
  ShowImage(PreparedFor(song).picture);
  if (artistPictureAsked_ || !fetches_ || !config_.ReadBoolSetting(kConfigIni, "歌词配置", "获取歌手头像及专辑")) return;
  artistPictureAsked_ = true;
  const std::uint64_t serial = songSerial_;
  fetches_->FetchArtistPicture(song.tags.Artist, PictureBox(), [this, serial](QImage picture) {
    if (serial != songSerial_) return;
    artistPicture_ = std::move(picture);
    ShowImage(artistPicture_);
  });
}

// The button is in picture mode: one picture fitted in every state.
void SongExtras::ShowImage(QImage picture) {
  if (picture.isNull()) picture = ResourcePicture(resources_, "Default.png");
  pictureButton_.SetSprite(std::move(picture));
}

}  // namespace tavio
