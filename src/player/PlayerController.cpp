#include "player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/ConfigStore.h"
#include "effects/SpectrumView.h"
#include "lyrics/LyricsView.h"
#include "lyrics/SongLyrics.h"
#include "playlist/PlaylistView.h"
#include "ui/ImageButton.h"
#include "ui/MarqueeLabel.h"
#include "ui/PictureDecoding.h"
#include "ui/QtText.h"
#include "ui/ResourcePack.h"
#include "ui/SeekSlider.h"
#include "ui/TextLabel.h"

namespace tavio {
namespace {

// A list that shows a playing mark stands two pixels left of where the main
// window first builds it; its size does not change.
constexpr qreal kMarkedListLeft = 60;

// A ratio cut toward zero to an int; NaN counts as 0 and infinities clamp.
int TruncatedInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kMin = std::numeric_limits<int>::min();
  constexpr double kMax = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(value), kMin, kMax));
}

}  // namespace

PlayerController::PlayerController(PlaybackEngine& engine, ConfigStore& config, const ResourcePack& resources,
                                   RunDirectory runDirectory, PlayerControls controls, TaskbarProgress& taskbar,
                                   PlayerShell& shell)
    : engine_(engine),
      config_(config),
      resources_(resources),
      runDirectory_(std::move(runDirectory)),
      controls_(controls),
      taskbar_(taskbar),
      shell_(shell),
      opener_(engine) {
  progressTimer_.setInterval(kProgressIntervalMs);
  progressTimer_.callOnTimeout([this] { ProgressTick(); });
  taskbarTimer_.callOnTimeout([this] { TaskbarTick(); });
  FollowLocalRows(*controls_.localList);
}

// The shuffle round and the row of a local song that plays follow the
// local list's rows, so that shuffle and single repeat continue from the row
// the song really is on after rows were added or removed before it.
void PlayerController::FollowLocalRows(PlaylistView& list) {
  list.SetRowObserver([this](PlaylistView::RowChange change, int row) {
    const bool songHere = song_.variant == PlaylistVariant::Local && song_.row > 0;
    switch (change) {
      case PlaylistView::RowChange::Inserted:
        shuffle_.RowInserted(row);
        if (songHere && row <= song_.row) ++song_.row;
        break;
      case PlaylistView::RowChange::Removed:
        shuffle_.RowRemoved(row);
        if (songHere && row < song_.row) {
          --song_.row;
        } else if (songHere && row == song_.row) {
          song_.row = 0;
        }
        break;
      case PlaylistView::RowChange::Cleared:
        shuffle_.Clear();
        if (songHere) song_.row = 0;
        break;
    }
  });
}

int PlayerController::LocalSongRow() const {
  return song_.variant == PlaylistVariant::Local ? song_.row : 0;
}

PlayerController::VariantState& PlayerController::StateOf(PlaylistVariant variant) {
  return variants_[variant == PlaylistVariant::Local ? 0 : 1];
}

PlaylistView& PlayerController::ViewOf(PlaylistVariant variant) const {
  return variant == PlaylistVariant::Local ? *controls_.localList : *controls_.onlineList;
}

void PlayerController::ApplyPlayAction(PlaylistVariant variant, PlayAction action, std::optional<bool> restart) {
  if (currentStream_ == 0) return;
  const std::string& title = StateOf(variant).currentTitle;
  switch (action) {
    case PlayAction::Play:
      progressTimer_.start();
      taskbar_.SetProgressState(TaskbarProgress::kPlaying);
      taskbarTimer_.start(kTaskbarIntervalMs);
      // A paused stream resumes where it stands; any other starts from the beginning.
      engine_.Play(currentStream_, restart.value_or(engine_.IsActive(currentStream_) != PlaybackEngine::kPaused));
      ShowPlayingMarks(variant, "播放列表_播放.png");
      SetPlayButton("pPause.png", "暂停");
      controls_.titleLabel->SetText(QtText("正在播放 ： " + title));
      break;
    case PlayAction::Pause:
      progressTimer_.stop();
      taskbar_.SetProgressState(TaskbarProgress::kIdle);
      taskbarTimer_.stop();
      engine_.Pause(currentStream_);
      ShowPlayingMarks(variant, "播放列表_暂停.png");
      SetPlayButton("pPlay.png", "播放");
      controls_.titleLabel->SetText(QtText("已暂停 - " + title));
      break;
    case PlayAction::Stop:
      engine_.Stop(currentStream_);
      ShowStopped();
      break;
  }
  SetUpNewStream(variant);
  ShowTitle(variant);
  // The list's marks are row numbers that stay put when rows go (the list
  // view keeps them); the playing mark is set by number as well, so it
  // agrees with Next and Previous, which step from it.
  PlaylistView& view = ViewOf(variant);
  if (currentIndex_ != 0) view.SetPlayingRow(currentIndex_);
  view.Repaint(true);
  config_.WriteSetting(kBaiduIni, "当前正在播放", "播放中", StateOf(variant).currentTitle);
  engine_.SetAttribute(currentStream_, PlaybackEngine::kVolumeAttribute, static_cast<float>(volume_) / 100.0f);
  ShowSongInformation();
}

void PlayerController::ShowPlayingMarks(PlaylistVariant variant, const char* rowPicture) {
  PlaylistView& view = ViewOf(variant);
  view.SetPlayingIcon(ResourcePicture(resources_, rowPicture));
  view.SetBounds(kMarkedListLeft, std::nullopt, std::nullopt, std::nullopt);
}

void PlayerController::SetPlayButton(const char* picture, const char* tooltip) {
  controls_.playButton->SetTooltip(QtText(tooltip));
  controls_.playButton->SetSprite(ResourcePicture(resources_, picture));
}

void PlayerController::ShowStopped() {
  SetPlayButton("pPlay.png", "播放");
  progressTimer_.stop();
  taskbar_.SetProgressState(TaskbarProgress::kIdle);
}

// Runs once per stream and variant: volume, the views, lyrics and the equalizer effects.
void PlayerController::SetUpNewStream(PlaylistVariant variant) {
  VariantState& state = StateOf(variant);
  if (currentStream_ == state.lastSetUpStream) return;
  state.lastSetUpStream = currentStream_;
  engine_.SetVolume(currentStream_, volume_);
  controls_.spectrum->SetStream(currentStream_);
  controls_.lyrics->SetStream(currentStream_);
  const std::string lyrics = ReadSongLyrics(runDirectory_, song_.LocalFile(), song_.entry.title);
  // Songs of the online list never fetch lyrics; a song with lyrics needs none.
  if (variant == PlaylistVariant::Local && lyrics.empty() &&
      config_.ReadBoolSetting(kConfigIni, "歌词配置", "自动下载歌词")) {
    DownloadLyricsOrOfferSearch();
  }
  controls_.lyrics->LoadLyrics(lyrics);
  controls_.lyrics->Paint(true);
  equalizer_.AttachEqualizerEffects(engine_, currentStream_);
}

// The opened song's title, kept when its row is renamed, moved or removed
// meanwhile. An action of the other list's variant (a stop for a row removed
// there) leaves that variant's title as it was: its row does not play.
void PlayerController::ShowTitle(PlaylistVariant variant) {
  if (song_.variant != variant || !song_.listed) return;
  VariantState& state = StateOf(variant);
  if (song_.entry.title == state.currentTitle) return;
  state.currentTitle = song_.entry.title;
  const bool noAutoplay = config_.ReadBoolSetting(kConfigIni, "核心配置", "启动播放器时禁止自动播放");
  controls_.titleLabel->SetText(QtText((noAutoplay ? " 暂停中： " : " 播放中： ") + state.currentTitle));
  controls_.titleLabel->SetTooltip(QtText(state.currentTitle));
  controls_.totalLabel->SetText(QtText(TotalTimeText(variant)));
}

std::string PlayerController::TotalTimeText(PlaylistVariant variant) const {
  if (variant == PlaylistVariant::Local) return song_.entry.time;
  return FormatDuration(WholeSeconds(engine_.BytesToSeconds(currentStream_, engine_.GetLength(currentStream_))));
}

// The artist label and the picture button, from the tags read when the song opened.
void PlayerController::ShowSongInformation() {
  if (song_.kind == SongKind::Other) return;
  if (song_.kind == SongKind::Wma && !song_.tagsRead) return;
  const std::string_view tagPicture(reinterpret_cast<const char*>(song_.tags.Picture.data()), song_.tags.Picture.size());
  if (song_.kind == SongKind::Mp3) {
    ShowArtistPicture();
  } else {
    ShowPicture(tagPicture);
  }
  controls_.artistLabel->SetText(QtText(song_.artist));
}

// An exact match is saved and shown without a window; anything else opens
// the lyric search window. Only MP3 songs with artist and title can search.
void PlayerController::DownloadLyricsOrOfferSearch() {
  if (!fetches_ || song_.kind != SongKind::Mp3 || song_.tags.Artist.empty() || song_.tags.Title.empty()) {
    shell_.OpenLyricSearch();
    return;
  }
  const std::uint64_t serial = songSerial_;
  fetches_->DownloadLyrics(
      song_.tags.Artist, song_.tags.Title, song_.entry.title,
      [this, serial] {
        if (serial == songSerial_) ReloadLyrics();
      },
      [this, serial] {
        if (serial == songSerial_) shell_.OpenLyricSearch();
      });
}

void PlayerController::ReloadLyrics() {
  controls_.lyrics->LoadLyrics(ReadSongLyrics(runDirectory_, song_.LocalFile(), song_.entry.title));
  controls_.lyrics->Paint(true);
}

void PlayerController::UseNetwork(NetworkService& network) {
  fetches_ = std::make_unique<SongFetches>(network, config_, runDirectory_);
}

// The picture of an MP3 song: the tags' picture at once, then, with
// "获取歌手头像及专辑" on, the artist's picture when it arrives for this
// song. The lookup runs once per opening; later actions show its result.
void PlayerController::ShowArtistPicture() {
  if (!artistPicture_.empty()) {
    ShowPicture(artistPicture_);
    return;
  }
  ShowPicture(std::string_view(reinterpret_cast<const char*>(song_.tags.Picture.data()), song_.tags.Picture.size()));
  if (artistPictureAsked_ || !fetches_ || !config_.ReadBoolSetting(kConfigIni, "歌词配置", "获取歌手头像及专辑")) return;
  artistPictureAsked_ = true;
  const std::uint64_t serial = songSerial_;
  fetches_->FetchArtistPicture(song_.tags.Artist, [this, serial](std::string picture) {
    if (serial != songSerial_) return;
    artistPicture_ = std::move(picture);
    ShowPicture(artistPicture_);
  });
}

// Shows the picture, or "Default.png" when there is none or it cannot be
// decoded. The button is in picture mode: one picture fitted in every state.
void PlayerController::ShowPicture(std::string_view pictureBytes) {
  QImage picture = DecodePicture(pictureBytes);
  if (picture.isNull()) picture = ResourcePicture(resources_, "Default.png");
  controls_.pictureButton->SetSprite(std::move(picture));
}

void PlayerController::OpenEntry(PlaylistVariant variant, int row, const std::string& source,
                                 std::function<void()> opened, FileOpening files) {
  ++songSerial_;
  positionToRestore_.reset();
  artistPicture_.clear();
  artistPictureAsked_ = false;
  if (fetches_) fetches_->StopAll();
  opener_.Cancel();
  engine_.Stop(currentStream_);
  engine_.FreeStream(currentStream_);
  currentStream_ = 0;
  currentIndex_ = row;
  playingVariant_ = variant;
  const PlaylistView& view = ViewOf(variant);
  const bool listed = row >= 1 && row <= view.RowCount();
  PlaylistEntry entry{view.CellText("title", row), view.CellText("time", row), source};
  song_ = OpenSong(variant, row, listed, std::move(entry));
  auto land = [this, opened = std::move(opened)](StreamHandle stream) {
    currentStream_ = stream;
    opened();
  };
  if (variant == PlaylistVariant::Online) {
    // An online entry is always opened as an address, never as a file.
    opener_.Open(source, std::move(land));
  } else if (files == FileOpening::kOnWorker && !source.empty()) {
    opener_.OpenFile(source, std::move(land));
  } else {
    land(engine_.CreateStream(source));
  }
}

void PlayerController::PlaySelected(PlaylistVariant variant) {
  const int row = ViewOf(variant).SelectedRow();
  if (row == 0) return;
  failedAdvances_ = 0;
  OpenEntry(variant, row, ViewOf(variant).CellText("path", row),
            [this, variant] { ApplyPlayAction(variant, PlayAction::Play); });
}

void PlayerController::PlayDoubleClicked(PlaylistVariant variant) {
  const int row = ViewOf(variant).PlayingRow();
  failedAdvances_ = 0;
  OpenEntry(variant, row, ViewOf(variant).CellText("path", row),
            [this, variant] { ApplyPlayAction(variant, PlayAction::Play); });
}

// In list order both steps start from the local list's playing mark, as the
// list shows it, even where a removal above it left the mark on the next
// song. Shuffle walks its round from the row the local song really is on.
void PlayerController::Next() {
  const PlaylistView& list = *controls_.localList;
  if (playMode_ == kShuffleMode && list.RowCount() > 0) {
    StepLocal(shuffle_.NextRow(list.RowCount(), LocalSongRow()));
    return;
  }
  const int row = list.PlayingRow() + 1;
  StepLocal(row > list.RowCount() ? 1 : row);
}

void PlayerController::Previous() {
  const PlaylistView& list = *controls_.localList;
  if (playMode_ == kShuffleMode && list.RowCount() > 0) {
    StepLocal(shuffle_.PreviousRow(list.RowCount(), LocalSongRow()));
    return;
  }
  const int row = list.PlayingRow() - 1;
  StepLocal(row > 0 ? row : list.RowCount());
}

void PlayerController::AdvanceAtEnd() {
  if (playMode_ == kSingleLoopMode && song_.row != 0) {
    ReplaySongOrNext();
    return;
  }
  Next();
}

// Opens the song that ended again, from its list and row. When it no longer
// opens (the file went away) the advance moves on instead of retrying it for
// ever.
void PlayerController::ReplaySongOrNext() {
  const OpenedSong song = song_;
  OpenEntry(song.variant, song.row, song.entry.path, [this, variant = song.variant] {
    if (currentStream_ == 0) {
      Next();
      return;
    }
    ApplyPlayAction(variant, PlayAction::Play);
  });
}

void PlayerController::StepLocal(int row) {
  PlaylistView& list = *controls_.localList;
  OpenEntry(PlaylistVariant::Local, row, list.CellText("path", row), [this, &list, row] {
    list.SetPlayingRow(row);
    list.ScrollTo(row - 1);
    if (currentStream_ == 0) {
      // Without this an advance over a list where nothing opens would go round forever.
      if (++failedAdvances_ >= list.RowCount()) ShowStopped();
    } else {
      failedAdvances_ = 0;
    }
    ApplyPlayAction(PlaylistVariant::Local, PlayAction::Play);
    list.Repaint(true);
  });
}

// The address's row: the one after the playing row, unless the address sits
// in another row (an address added to the list goes to its end) — marking
// the row after the playing one would show another song's title.
int PlayerController::RowOfAddress(const std::string& url) const {
  const PlaylistView& list = *controls_.onlineList;
  const int next = list.PlayingRow() + 1;
  if (list.CellText("path", next) == url) return next;
  for (int row = list.RowCount(); row >= 1; --row) {
    if (list.CellText("path", row) == url) return row;
  }
  return next;
}

void PlayerController::PlayAddress(const std::string& url, std::function<void()> played) {
  PlaylistView& list = *controls_.onlineList;
  const int row = RowOfAddress(url);
  failedAdvances_ = 0;
  OpenEntry(PlaylistVariant::Online, row, url, [this, &list, played = std::move(played)] {
    ApplyPlayAction(PlaylistVariant::Online, PlayAction::Play);
    list.Repaint(true);
    if (played) played();
  });
  list.SetPlayingRow(row);
  list.ScrollTo(row - 1);
  list.Repaint(true);
}

// An opening of this list still on its way would start the song of a row
// that is gone; one of the other list goes on.
void PlayerController::StopAndFree(PlaylistVariant variant) {
  if (variant == playingVariant_) opener_.Cancel();
  ApplyPlayAction(variant, PlayAction::Stop);
  engine_.FreeStream(currentStream_);
}

void PlayerController::TogglePlayPause() {
  switch (engine_.IsActive(currentStream_)) {
    case PlaybackEngine::kStopped:
    case PlaybackEngine::kPaused:
      ApplyPlayAction(playingVariant_, PlayAction::Play);
      break;
    case PlaybackEngine::kPlaying:
      ApplyPlayAction(playingVariant_, PlayAction::Pause);
      break;
    default:  // stalled: a network stream waits for data
      break;
  }
}

void PlayerController::SetVolume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  engine_.SetAttribute(currentStream_, PlaybackEngine::kVolumeAttribute, static_cast<float>(volume_) / 100.0f);
}

void PlayerController::CyclePlayMode() {
  struct ModeLook {
    const char* picture;
    const char* tooltip;
  };
  static constexpr ModeLook kLooks[] = {{"for.png", "列表循环"}, {"for1.png", "单曲循环"}, {"random.png", "随机播放"}};
  // A stored mode outside the three starts the cycle again.
  playMode_ = playMode_ >= kListLoopMode && playMode_ < kShuffleMode ? playMode_ + 1 : kListLoopMode;
  if (playMode_ == kShuffleMode) shuffle_.Clear();  // each time shuffle is chosen, a fresh round
  const ModeLook& look = kLooks[playMode_ - 1];
  controls_.modeButton->SetTooltip(QtText(look.tooltip));
  controls_.modeButton->SetSprite(ResourcePicture(resources_, look.picture));
}

void PlayerController::ProgressTick() {
  const auto perMille = [this] {
    return static_cast<double>(engine_.GetPosition(currentStream_)) /
           static_cast<double>(engine_.GetLength(currentStream_)) * 1000.0;
  };
  // Two ticks at the same whole per mille on a stopped stream: the song has
  // ended, or its stream is gone (position and length both read -1). A
  // stream still playing or waiting for network data at the same place, as
  // one does in its first moments, has not ended.
  const double progress = perMille();
  if (std::abs(progress - lastProgress_) > 1e-7) {
    lastProgress_ = TruncatedInt(progress);
  } else if (engine_.IsActive(currentStream_) == PlaybackEngine::kStopped) {
    AdvanceAtEnd();
  }
  const double elapsed = engine_.BytesToSeconds(currentStream_, engine_.GetPosition(currentStream_));
  const int sliderValue = TruncatedInt(perMille() + 1);
  if (controls_.slider->Position() != sliderValue) {
    controls_.slider->SetPosition(sliderValue);
    controls_.elapsedLabel->SetText(QtText(FormatDuration(WholeSeconds(elapsed))));
  }
}

void PlayerController::TaskbarTick() {
  taskbar_.SetProgressValue(engine_.GetPosition(currentStream_), engine_.GetLength(currentStream_));
}

void PlayerController::SliderPressed() { progressTimer_.stop(); }

std::int64_t PlayerController::SliderTargetBytes() const {
  const double bytes = static_cast<double>(engine_.GetLength(currentStream_)) / 1000.0 * controls_.slider->Position();
  return bytes > 0 ? static_cast<std::int64_t>(bytes) : 0;
}

void PlayerController::SliderDragged() {
  const double seconds = engine_.BytesToSeconds(currentStream_, SliderTargetBytes());
  controls_.elapsedLabel->SetText(QtText(FormatDuration(WholeSeconds(seconds))));
}

void PlayerController::SliderReleased() {
  if (engine_.IsActive(currentStream_) == PlaybackEngine::kPlaying) progressTimer_.start();
  engine_.SetPosition(currentStream_, SliderTargetBytes());
}

}  // namespace tavio
