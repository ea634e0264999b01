#pragma once
// Plays the entries of the local and the online playlist: opens the one
// current stream, starts, pauses and stops it, chooses the next song by the
// play mode, notices the end of a song, seeks and holds the playback volume.
// It knows no window: it talks to the engine and the two playlists (whose
// playing rows it sets) and tells its listeners what happened, and they show
// it. UI thread only, except opening songs, which a worker does
// (StreamOpener) for every song, file or address: the action that opened it
// goes on when the song has landed, and not at all when another song opened
// meanwhile.
//
// The song that plays is kept as a value (OpenedSong), as it was when it was
// opened, so rows renamed, moved or removed meanwhile change nothing about it.
//
// Gapless play: in the last seconds of a song the song after it is opened
// and queued in the engine, which starts it on the frame after the last one
// of the song before (GaplessQueue). The session takes it over, with all
// the song-start steps, at the first tick that hears it. Whatever changes
// the choice of that song before it plays (the list, the play mode, a seek,
// another song) takes the queue back.

#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "effects/EqualizerEffects.h"
#include "playback/PlaybackEngine.h"
#include "player/GaplessQueue.h"
#include "player/OpenedSong.h"
#include "player/ShuffleOrder.h"
#include "player/StreamOpener.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistVariant.h"

namespace tavio {

enum class PlayAction { Play, Pause, Stop };

// The order of play; the values are stored as "全局配置" "PlayMode", where 0
// (nothing stored) plays as the list loop.
enum PlayMode : int {
  kListLoopMode = 1,    // "列表循环": the list in order, from the last row back to the first
  kSingleLoopMode = 2,  // "单曲循环": a song that ends plays again; Next and Previous go through the list
  kShuffleMode = 3,     // "随机播放": every row once in a random order, then a new order
};

// A play action the session carried out on the current stream.
struct AppliedAction {
  PlaylistVariant variant;  // the list it was asked for
  PlayAction action;
  StreamHandle stream;     // 0: no song could be opened, playing stopped
  const OpenedSong& song;  // the song that plays, as it was opened
  // The first action of this stream for this list: the views follow it now.
  bool newStream = false;
  // The session chose the row itself (a step or an address): show it.
  bool reveal = false;
};

// What the session's listeners hear, on the UI thread, right after it happened.
class PlaybackListener {
 public:
  virtual ~PlaybackListener() = default;
  // A new song is being opened: whatever was on its way for the last one is stale.
  virtual void SongOpening() = 0;
  virtual void ActionApplied(const AppliedAction& applied) = 0;
  // A progress tick of the playing stream; bytes as the engine counts them.
  virtual void ProgressTicked(std::int64_t position, std::int64_t length) = 0;
  virtual void PlayModeChanged(int mode) = 0;
};

class PlaybackSession {
 public:
  static constexpr int kProgressIntervalMs = 100;

  // The engine and the playlists must outlive the session.
  PlaybackSession(PlaybackEngine& engine, Playlist& local, Playlist& online);
  PlaybackSession(const PlaybackSession&) = delete;
  PlaybackSession& operator=(const PlaybackSession&) = delete;

  // Listeners are told in the order they were added; each stays until it
  // is removed or the session goes.
  void AddListener(PlaybackListener& listener) { listeners_.push_back(&listener); }
  void RemoveListener(PlaybackListener& listener) { std::erase(listeners_, &listener); }
  // What every song opening prepares on its worker for the listeners; before the first opening.
  void SetPreparation(StreamOpener::Prepare prepare) {
    gapless_.SetPreparation(prepare);
    opener_.SetPreparation(std::move(prepare));
  }
  // Whether the next song is queued to follow without a gap (off: it opens
  // once the song before has ended); asked at every progress tick, so a
  // changed setting counts from the next one.
  void SetGapless(std::function<bool()> on) { gaplessOn_ = std::move(on); }
  // The levelling gain of a song, given to its stream before it plays; 1
  // when none is set. Changing it applies to the current song at once.
  void SetSongGain(std::function<float(const OpenedSong& song)> gain);

  // Play, Pause or Stop on the current stream; nothing at all happens while
  // there is none. restart overrides where Play starts: by default a paused
  // stream resumes and any other restarts.
  void Apply(PlaylistVariant variant, PlayAction action, std::optional<bool> restart = {}) {
    Apply(variant, action, restart, false);
  }
  // The play button: plays when stopped or paused, pauses when playing.
  void TogglePlayPause();

  // Opens and plays a row of a list (nothing for a row the list does not
  // hold), or its selected row. Online entries open as addresses.
  void PlayRow(PlaylistVariant variant, int row);
  void PlaySelected(PlaylistVariant variant);
  // Step through the local list, whichever list played last: in list order
  // with wrap-around, or in shuffle mode along the round's order.
  void Next();
  void Previous();
  // Plays an address as the online row after the playing one (or the row
  // that holds it). `played` runs once the address has opened and started,
  // after the listeners have heard it.
  void PlayAddress(const std::string& url, std::function<void()> played = nullptr);
  // Opens a local row, then plays it, or pauses it with startPaused, at
  // position (bytes). For the song restored at start-up.
  void Resume(int row, std::int64_t position, bool startPaused);
  // Stops the current stream and frees it: its row was removed from a list.
  void StopAndFree(PlaylistVariant variant);

  // Consulted when a song has played to its end, with whether it was the
  // list's last (in shuffle: the last of the round); true stops playing
  // there instead of going on (the sleep timer's "at the end of the song").
  void SetSongEndedHandler(std::function<bool(bool lastOfList)> handler) { songEnded_ = std::move(handler); }
  // Whether that handler would stop at the end of this song, asked without
  // acting on it: no song is queued to follow one that stops the play.
  void SetStopsAtSongEnd(std::function<bool(bool lastOfList)> stops) { stopsAtSongEnd_ = std::move(stops); }

  void CyclePlayMode();
  // A mode the user chose (the mode button, the media bus): shuffle starts a fresh round.
  void ChoosePlayMode(int mode);
  // A stored mode; one outside the three plays as the list loop.
  void SetPlayMode(int mode);
  int PlayMode() const { return playMode_; }

  // The playback volume (0-100, clamped): applied to the current stream at
  // once and to every later play, pause and song.
  void SetVolume(int percent);
  int Volume() const { return volume_; }

  // Progress: while the slider is held the ticks stop; Seek goes to a share
  // of the length in per mille and lets the ticks go on while playing.
  void HoldProgress() { progressTimer_.stop(); }
  void Seek(int perMille);
  // The same to a byte position (the media bus).
  void SeekToBytes(std::int64_t bytes);
  // The byte position a per-mille share of the current stream points at.
  std::int64_t BytesAtPerMille(int perMille) const;
  // Timer handler, public so tests can step it.
  void ProgressTick();
  bool ProgressTimerRunning() const { return progressTimer_.isActive(); }

  StreamHandle CurrentStream() const { return currentStream_; }
  // The entry the current stream was opened from, as it was then.
  const OpenedSong& Song() const { return song_; }
  // The list whose entry opened the current stream.
  PlaylistVariant PlayingVariant() const { return playingVariant_; }
  const ShuffleOrder& Shuffle() const { return shuffle_; }
  const EqualizerEffects& Equalizer() const { return equalizer_; }
  EqualizerEffects& Equalizer() { return equalizer_; }
  // True while a song is being opened; the action that asked goes on when
  // it lands. Progress ticks do nothing meanwhile.
  bool Opening() const { return opener_.Busy(); }
  // The song queued to follow the current one, null when none is.
  const QueuedSong* Queued() const { return gapless_.Queued(); }
  // True while the song to follow is being opened.
  bool QueueOpening() const { return gapless_.Opening(); }
  // Bytes played of the current song; for a restored song still opening,
  // the position it will start at.
  std::int64_t PlayedBytes() const;
  const Playlist& List(PlaylistVariant variant) const { return ListOf(variant); }

 private:
  Playlist& ListOf(PlaylistVariant variant) const;
  void Apply(PlaylistVariant variant, PlayAction action, std::optional<bool> restart, bool reveal);
  // Tells the listeners about an action on the current stream; a stream new
  // to the list is set up first unless that was done when it was queued.
  void Announce(PlaylistVariant variant, PlayAction action, bool reveal, bool setUpAlready = false);
  // Volume and gain of a new stream.
  void SetUpStream(StreamHandle stream, const OpenedSong& song);
  float GainOf(const OpenedSong& song) const;
  // The row the play goes to at the end of the current song, and the one
  // Next steps to.
  NextChoice ChoiceAtEnd() const;
  NextChoice StepForward() const;
  // In a song's last seconds, queues the song after it.
  void QueueAheadWhenDue(std::int64_t position, std::int64_t length);
  // The queued song is heard (or the song before ended without handing
  // over): it becomes the current song.
  void TakeOverQueued();
  // Hands the current stream to a worker to be stopped and freed, marks row
  // as its list's playing row, then opens source as that entry there and
  // runs opened once the new song is current (stream 0 when it did not
  // open), never when another opening came first.
  void OpenEntry(PlaylistVariant variant, int row, const std::string& source, std::function<void()> opened);
  int RowOfAddress(const std::string& url) const;
  // Opens and plays a row of the local list.
  void StepLocal(int row);
  // The end of a song: the same entry again in single-repeat mode (when it
  // still opens), otherwise Next.
  void AdvanceAtEnd();
  bool EndedLastOfList() const;
  void ReplaySongOrNext();
  // The local list's row of the song that plays; 0 for an online song.
  int LocalSongRow() const;


  PlaybackEngine& engine_;
  Playlist& local_;
  Playlist& online_;
  std::vector<PlaybackListener*> listeners_;
  QTimer progressTimer_;
  EqualizerEffects equalizer_;

  StreamHandle currentStream_ = 0;  // a freed stream's handle stays until the next opening
  // The last stream each list set up (volume, effects, views), local first.
  StreamHandle setUpStreams_[2] = {0, 0};
  std::function<bool(bool lastOfList)> songEnded_;
  std::function<bool(bool lastOfList)> stopsAtSongEnd_;
  std::function<float(const OpenedSong& song)> songGain_;
  std::function<bool()> gaplessOn_;
  StreamHandle restoredPausedStream_ = 0;  // restored paused: its first play starts at its place
  std::optional<std::int64_t> pendingPosition_;  // of a restored song until it has opened
  int volume_ = 100;
  int playMode_ = kListLoopMode;
  int lastProgress_ = 0;  // whole per mille seen by the previous progress tick
  PlaylistVariant playingVariant_ = PlaylistVariant::Local;
  // Entries in a row that the end-of-song advance could not open; a full
  // round of them stops the advance instead of cycling forever.
  int failedAdvances_ = 0;
  OpenedSong song_;
  ShuffleOrder shuffle_;
  Playlist::Subscription localRowsFollowed_;
  Playlist::Subscription onlineRowsFollowed_;
  GaplessQueue gapless_;
  StreamOpener opener_;  // last: its workers are joined before the rest goes away
};

}  // namespace tavio
