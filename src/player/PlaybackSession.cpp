#include "player/PlaybackSession.h"

#include <algorithm>
#include <cmath>

#include "base/TruncatedInt.h"

namespace tavio {
namespace {

std::size_t SlotOf(PlaylistVariant variant) { return variant == PlaylistVariant::Local ? 0 : 1; }

// Rows came, went or moved: the song after the current one may be another.
bool RowsChanged(Playlist::Change change) {
  return change != Playlist::Change::TimeChanged && change != Playlist::Change::MarksChanged;
}

}  // namespace

PlaybackSession::PlaybackSession(PlaybackEngine& engine, Playlist& local, Playlist& online)
    : engine_(engine), local_(local), online_(online), gapless_(engine), opener_(engine) {
  progressTimer_.setInterval(kProgressIntervalMs);
  progressTimer_.callOnTimeout([this] { ProgressTick(); });
  // The shuffle round follows the local list's rows, so that shuffle
  // continues from the row the song really is on after rows came or went.
  localRowsFollowed_ = local_.Observe([this](Playlist::Change change, int row) {
    if (RowsChanged(change)) gapless_.Reconsider();
    switch (change) {
      case Playlist::Change::Inserted:
        shuffle_.RowInserted(row);
        break;
      case Playlist::Change::Removed:
        shuffle_.RowRemoved(row);
        break;
      case Playlist::Change::Cleared:
        shuffle_.Clear();
        break;
      case Playlist::Change::TimeChanged:
      case Playlist::Change::MarksChanged:
        break;
    }
  });
  // A single-repeat online song is queued from its row.
  onlineRowsFollowed_ = online_.Observe([this](Playlist::Change change, int) {
    if (RowsChanged(change)) gapless_.Reconsider();
  });
}

Playlist& PlaybackSession::ListOf(PlaylistVariant variant) const {
  return variant == PlaylistVariant::Local ? local_ : online_;
}

int PlaybackSession::LocalSongRow() const {
  return song_.variant == PlaylistVariant::Local ? local_.PlayingRow() : 0;
}

void PlaybackSession::Apply(PlaylistVariant variant, PlayAction action, std::optional<bool> restart, bool reveal) {
  if (currentStream_ == 0) return;
  switch (action) {
    case PlayAction::Play: {
      progressTimer_.start();
      // A paused stream resumes where it stands, and so does a song restored
      // paused at its place (never played, the engine holds it stopped); any
      // other starts from the beginning.
      const bool resumes =
          engine_.IsActive(currentStream_) == PlaybackEngine::kPaused || currentStream_ == restoredPausedStream_;
      engine_.Play(currentStream_, restart.value_or(!resumes));
      if (const QueuedSong* queued = gapless_.Queued();
          queued && resumes && engine_.IsActive(queued->landed.stream) == PlaybackEngine::kPaused) {
        engine_.Play(queued->landed.stream, false);
      }
      restoredPausedStream_ = 0;
      break;
    }
    case PlayAction::Pause:
      progressTimer_.stop();
      engine_.Pause(currentStream_);
      // The song queued to follow may have started in the device's last moments.
      if (const QueuedSong* queued = gapless_.Queued()) engine_.Pause(queued->landed.stream);
      break;
    case PlayAction::Stop:
      restoredPausedStream_ = 0;
      gapless_.Clear();
      engine_.Stop(currentStream_);
      progressTimer_.stop();
      break;
  }
  Announce(variant, action, reveal);
}

void PlaybackSession::Announce(PlaylistVariant variant, PlayAction action, bool reveal, bool setUpAlready) {
  // Once per stream and list: its volume, gain and equalizer effects.
  StreamHandle& setUp = setUpStreams_[SlotOf(variant)];
  const bool newStream = setUp != currentStream_;
  if (newStream) {
    setUp = currentStream_;
    if (!setUpAlready) {
      SetUpStream(currentStream_, song_);
      equalizer_.AttachEqualizerEffects(engine_, currentStream_);
    }
  }
  engine_.SetAttribute(currentStream_, PlaybackEngine::kVolumeAttribute, static_cast<float>(volume_) / 100.0f);
  const AppliedAction applied{variant, action, currentStream_, song_, newStream, reveal};
  for (PlaybackListener* listener : listeners_) listener->ActionApplied(applied);
}

void PlaybackSession::SetUpStream(StreamHandle stream, const OpenedSong& song) {
  engine_.SetVolume(stream, volume_);
  engine_.SetSourceGain(stream, GainOf(song));
}

float PlaybackSession::GainOf(const OpenedSong& song) const { return songGain_ ? songGain_(song) : 1.0f; }

void PlaybackSession::TogglePlayPause() {
  switch (engine_.IsActive(currentStream_)) {
    case PlaybackEngine::kStopped:
    case PlaybackEngine::kPaused:
      Apply(playingVariant_, PlayAction::Play);
      break;
    case PlaybackEngine::kPlaying:
      Apply(playingVariant_, PlayAction::Pause);
      break;
    default:  // stalled: a network stream waits for data
      break;
  }
}

void PlaybackSession::OpenEntry(PlaylistVariant variant, int row, const std::string& source,
                                std::function<void()> opened) {
  pendingPosition_.reset();
  gapless_.Clear();
  Playlist& list = ListOf(variant);
  list.SetPlayingRow(row);
  const PlaylistEntry& listed = list.At(row);
  SongRequest request{variant, list.Contains(row), PlaylistEntry{listed.title, listed.time, source},
                      std::exchange(currentStream_, 0)};
  playingVariant_ = variant;
  for (PlaybackListener* listener : listeners_) listener->SongOpening();
  opener_.Open(std::move(request), [this, opened = std::move(opened)](LandedSong landed) {
    song_ = std::move(landed.song);
    currentStream_ = landed.stream;
    opened();
  });
}

void PlaybackSession::PlaySelected(PlaylistVariant variant) { PlayRow(variant, ListOf(variant).SelectedRow()); }

void PlaybackSession::PlayRow(PlaylistVariant variant, int row) {
  const Playlist& list = ListOf(variant);
  if (!list.Contains(row)) return;
  failedAdvances_ = 0;
  OpenEntry(variant, row, list.At(row).path, [this, variant] { Apply(variant, PlayAction::Play); });
}

// Both steps start from the local list's playing row, the entry that played
// last; shuffle walks its round from the same row.
void PlaybackSession::Next() {
  NextChoice next = StepForward();
  shuffle_ = std::move(next.shuffle);
  StepLocal(next.row);
}

NextChoice PlaybackSession::StepForward() const {
  NextChoice next{PlaylistVariant::Local, 0, shuffle_};
  if (playMode_ == kShuffleMode && local_.Count() > 0) {
    next.row = next.shuffle.NextRow(local_.Count(), LocalSongRow());
    return next;
  }
  const int row = local_.PlayingRow() + 1;
  next.row = row > local_.Count() ? 1 : row;
  return next;
}

NextChoice PlaybackSession::ChoiceAtEnd() const {
  const int playingRow = ListOf(song_.variant).PlayingRow();
  if (playMode_ == kSingleLoopMode && playingRow != 0) return {song_.variant, playingRow, shuffle_};
  return StepForward();
}

void PlaybackSession::Previous() {
  if (playMode_ == kShuffleMode && local_.Count() > 0) {
    StepLocal(shuffle_.PreviousRow(local_.Count(), LocalSongRow()));
    return;
  }
  const int row = local_.PlayingRow() - 1;
  StepLocal(row > 0 ? row : local_.Count());
}

void PlaybackSession::AdvanceAtEnd() {
  // Queued, but its leader ended before it could hand over.
  if (gapless_.Queued()) {
    TakeOverQueued();
    return;
  }
  gapless_.Clear();
  if (songEnded_ && songEnded_(EndedLastOfList())) {
    // The end's handler wants no further song: the stream has stopped by itself.
    progressTimer_.stop();
    Apply(song_.variant, PlayAction::Stop);
    return;
  }
  if (playMode_ == kSingleLoopMode && ListOf(song_.variant).PlayingRow() != 0) {
    ReplaySongOrNext();
    return;
  }
  Next();
}

// The list's last row in list order; in shuffle, the last row of the round.
bool PlaybackSession::EndedLastOfList() const {
  const Playlist& list = ListOf(song_.variant);
  if (playMode_ == kShuffleMode) return shuffle_.PlayedCount() >= static_cast<int>(shuffle_.Round().size());
  return list.PlayingRow() == list.Count();
}

// Opens the song that ended again, from its list and row. When it no longer
// opens (the file went away) the advance moves on instead of retrying it for
// ever.
void PlaybackSession::ReplaySongOrNext() {
  const OpenedSong song = song_;
  OpenEntry(song.variant, ListOf(song.variant).PlayingRow(), song.entry.path, [this, variant = song.variant] {
    if (currentStream_ == 0) {
      Next();
      return;
    }
    Apply(variant, PlayAction::Play);
  });
}

void PlaybackSession::StepLocal(int row) {
  OpenEntry(PlaylistVariant::Local, row, local_.At(row).path, [this] {
    if (currentStream_ != 0) {
      failedAdvances_ = 0;
      Apply(PlaylistVariant::Local, PlayAction::Play, {}, true);
      return;
    }
    // Without this an advance over a list where nothing opens would go round
    // forever; until then the progress ticks go on skipping.
    if (++failedAdvances_ >= local_.Count()) {
      progressTimer_.stop();
      const AppliedAction stopped{PlaylistVariant::Local, PlayAction::Stop, 0, song_};
      for (PlaybackListener* listener : listeners_) listener->ActionApplied(stopped);
    }
  });
}

// The address's row: the one after the playing row, unless the address sits
// in another row (an address added to the list goes to its end) — marking
// the row after the playing one would show another song's title.
int PlaybackSession::RowOfAddress(const std::string& url) const {
  const int next = online_.PlayingRow() + 1;
  if (online_.At(next).path == url) return next;
  const int last = online_.LastRowOf(url);
  return last != 0 ? last : next;
}

void PlaybackSession::PlayAddress(const std::string& url, std::function<void()> played) {
  failedAdvances_ = 0;
  OpenEntry(PlaylistVariant::Online, RowOfAddress(url), url, [this, played = std::move(played)] {
    Apply(PlaylistVariant::Online, PlayAction::Play, {}, true);
    if (played) played();
  });
}

void PlaybackSession::Resume(int row, std::int64_t position, bool startPaused) {
  if (!local_.Contains(row)) return;
  // The position rides with its open: a later song must not be sought.
  OpenEntry(PlaylistVariant::Local, row, local_.At(row).path, [this, position, startPaused] {
    pendingPosition_.reset();
    Apply(PlaylistVariant::Local, startPaused ? PlayAction::Pause : PlayAction::Play);
    engine_.SetPosition(currentStream_, position);
    if (startPaused) restoredPausedStream_ = currentStream_;
  });
  // Closing before the song has landed keeps the place it was restored to.
  if (Opening()) pendingPosition_ = position;
}

// An opening of this list still on its way would start the song of a row
// that is gone; one of the other list goes on.
void PlaybackSession::StopAndFree(PlaylistVariant variant) {
  if (variant == playingVariant_) opener_.Cancel();
  Apply(variant, PlayAction::Stop);
  engine_.FreeStream(currentStream_);
}

void PlaybackSession::SetVolume(int percent) {
  volume_ = std::clamp(percent, 0, 100);
  const float volume = static_cast<float>(volume_) / 100.0f;
  engine_.SetAttribute(currentStream_, PlaybackEngine::kVolumeAttribute, volume);
  if (const QueuedSong* queued = gapless_.Queued()) {
    engine_.SetAttribute(queued->landed.stream, PlaybackEngine::kVolumeAttribute, volume);
  }
}

void PlaybackSession::SetSongGain(std::function<float(const OpenedSong& song)> gain) {
  songGain_ = std::move(gain);
  if (currentStream_ != 0) engine_.SetSourceGain(currentStream_, GainOf(song_));
  if (const QueuedSong* queued = gapless_.Queued()) {
    engine_.SetSourceGain(queued->landed.stream, GainOf(queued->landed.song));
  }
}

void PlaybackSession::SetPlayMode(int mode) {
  playMode_ = mode;
  gapless_.Reconsider();
  for (PlaybackListener* listener : listeners_) listener->PlayModeChanged(playMode_);
}

void PlaybackSession::CyclePlayMode() {
  // A stored mode outside the three starts the cycle again.
  ChoosePlayMode(playMode_ >= kListLoopMode && playMode_ < kShuffleMode ? playMode_ + 1 : kListLoopMode);
}

void PlaybackSession::ChoosePlayMode(int mode) {
  if (mode == kShuffleMode) shuffle_.Clear();  // each time shuffle is chosen, a fresh round
  SetPlayMode(mode);
}

void PlaybackSession::ProgressTick() {
  // A song on its way is no song that ended; the chain of skips over
  // unplayable rows goes on from each landing.
  if (Opening()) return;
  // The song before has played its last frame, and the queued one is heard.
  if (const QueuedSong* queued = gapless_.Queued();
      queued && engine_.IsActive(currentStream_) == PlaybackEngine::kStopped &&
      engine_.IsActive(queued->landed.stream) != PlaybackEngine::kStopped) {
    TakeOverQueued();
  }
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
  const std::int64_t position = engine_.GetPosition(currentStream_);
  const std::int64_t length = engine_.GetLength(currentStream_);
  QueueAheadWhenDue(position, length);
  for (PlaybackListener* listener : listeners_) listener->ProgressTicked(position, length);
}

void PlaybackSession::QueueAheadWhenDue(std::int64_t position, std::int64_t length) {
  if (Opening()) return;
  // Switched off, or a sleep timer waits for this song's end and wants silence after it.
  if (!gaplessOn_ || !gaplessOn_() || (stopsAtSongEnd_ && stopsAtSongEnd_(EndedLastOfList()))) {
    gapless_.Reconsider();
    return;
  }
  if (!gapless_.Empty() || engine_.IsActive(currentStream_) != PlaybackEngine::kPlaying || length <= 0 ||
      engine_.BytesToSeconds(currentStream_, length - position) > kQueueAheadSeconds) {
    return;
  }
  NextChoice next = ChoiceAtEnd();
  const Playlist& list = ListOf(next.variant);
  if (!list.Contains(next.row)) return;
  // Single repeat plays the song again as it was opened.
  const bool again = next.variant == song_.variant && next.row == list.PlayingRow();
  SongRequest request{next.variant, true, again ? song_.entry : list.At(next.row), 0};
  gapless_.Queue(currentStream_, std::move(next), std::move(request), [this](StreamHandle stream, const OpenedSong& song) {
    SetUpStream(stream, song);
    equalizer_.AttachToFollowing(engine_, stream);
  });
}

void PlaybackSession::TakeOverQueued() {
  QueuedSong next = gapless_.Take();
  engine_.FreeStream(std::exchange(currentStream_, next.landed.stream));  // played out: its decoder idles
  shuffle_ = std::move(next.choice.shuffle);
  song_ = std::move(next.landed.song);
  playingVariant_ = song_.variant;
  Playlist& list = ListOf(song_.variant);
  // Rows may have moved since the song was queued.
  const bool rowHolds = list.Contains(next.choice.row) && list.At(next.choice.row).path == song_.entry.path;
  list.SetPlayingRow(rowHolds ? next.choice.row : list.LastRowOf(song_.entry.path));
  failedAdvances_ = 0;
  pendingPosition_.reset();
  restoredPausedStream_ = 0;
  equalizer_.FollowingStarted();
  for (PlaybackListener* listener : listeners_) listener->SongOpening();
  // Started by the engine at the join, or now when its leader ended first.
  if (engine_.IsActive(currentStream_) == PlaybackEngine::kStopped) engine_.Play(currentStream_);
  progressTimer_.start();
  Announce(song_.variant, PlayAction::Play, true, true);
}

std::int64_t PlaybackSession::PlayedBytes() const {
  return pendingPosition_ ? *pendingPosition_ : std::max<std::int64_t>(0, engine_.GetPosition(currentStream_));
}

std::int64_t PlaybackSession::BytesAtPerMille(int perMille) const {
  const double bytes = static_cast<double>(engine_.GetLength(currentStream_)) / 1000.0 * perMille;
  return bytes > 0 ? static_cast<std::int64_t>(bytes) : 0;
}

void PlaybackSession::Seek(int perMille) { SeekToBytes(BytesAtPerMille(perMille)); }

void PlaybackSession::SeekToBytes(std::int64_t bytes) {
  // Only the end reached again queues the next song: a seek takes it back.
  gapless_.Clear();
  if (engine_.IsActive(currentStream_) == PlaybackEngine::kPlaying) progressTimer_.start();
  engine_.SetPosition(currentStream_, bytes);
}

}  // namespace tavio
