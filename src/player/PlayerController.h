#pragma once
// Plays the entries of the local and the online playlist: opens the one
// current stream, starts, pauses and stops it, steps through the local list,
// notices the end of a song, seeks with the slider, and keeps the main
// window's controls, the taskbar progress, the lyrics and the equalizer
// effects in step. It also restores the play state at start-up and saves it
// on close. Everything runs on the user-interface thread, except opening an
// address, which a worker does (StreamOpener): the action that opened it
// goes on when the stream has landed, and not at all when another song
// opened meanwhile.
//
// The play actions come in two variants, one per playlist. They share the
// current stream and entry index; each keeps the title it last showed and
// the stream it last set up. What an action shows of the song comes from the
// song as it was opened (OpenedSong), never from the list's rows or a label.

#include <QTimer>
#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/RunDirectory.h"
#include "effects/EqualizerEffects.h"
#include "playback/PlaybackEngine.h"
#include "player/OpenedSong.h"
#include "player/PlayerControls.h"
#include "player/PlayerShell.h"
#include "player/ShuffleOrder.h"
#include "player/SongFetches.h"
#include "player/StreamOpener.h"
#include "player/TaskbarProgress.h"
#include "playlist/PlaylistVariant.h"

namespace tavio {

class ConfigStore;
class NetworkService;
class PlaylistView;
class ResourcePack;

enum class PlayAction { Play, Pause, Stop };

// The order of play; the values are stored as "全局配置" "PlayMode", where 0
// (nothing stored) plays as the list loop.
enum PlayMode : int {
  kListLoopMode = 1,    // "列表循环": the list in order, from the last row back to the first
  kSingleLoopMode = 2,  // "单曲循环": a song that ends plays again; Next and Previous go through the list
  kShuffleMode = 3,     // "随机播放": every row once in a random order, then a new order
};

class PlayerController {
 public:
  static constexpr int kProgressIntervalMs = 100;
  static constexpr int kTaskbarIntervalMs = 500;

  PlayerController(PlaybackEngine& engine, ConfigStore& config, const ResourcePack& resources,
                   RunDirectory runDirectory, PlayerControls controls, TaskbarProgress& taskbar, PlayerShell& shell);
  PlayerController(const PlayerController&) = delete;
  PlayerController& operator=(const PlayerController&) = delete;

  // Play, Pause or Stop on the current stream, then the steps every action
  // shares (set-up of a new stream, title, marks, song information). Nothing
  // at all happens while there is no current stream. restart overrides where
  // Play starts: by default a paused stream resumes and any other restarts.
  void ApplyPlayAction(PlaylistVariant variant, PlayAction action, std::optional<bool> restart = {});

  // Open and play the selected row (nothing without one), or the row a
  // double click made the playing row. Online entries open as addresses.
  void PlaySelected(PlaylistVariant variant);
  void PlayDoubleClicked(PlaylistVariant variant);
  // Step through the local list, whichever list played last: in list order
  // with wrap-around, or in shuffle mode along the round's order.
  void Next();
  void Previous();
  // Plays an address as the online row after the playing one. `played` runs
  // once the address has opened (on a worker) and started, after the
  // controller has shown its own title and artist.
  void PlayAddress(const std::string& url, std::function<void()> played = nullptr);
  // The play button: plays when stopped or paused, pauses when playing.
  void TogglePlayPause();
  void CyclePlayMode();

  // Timer handlers, public so tests can step them.
  void ProgressTick();
  void TaskbarTick();

  void SliderPressed();
  void SliderDragged();
  void SliderReleased();

  // Lets song starts use the network: the artist picture with "获取歌手头像及
  // 专辑" on, and the lyrics download with "自动下载歌词" on. Without it the
  // tags' picture stands in and the lyric search window opens instead.
  void UseNetwork(NetworkService& network);
  // Reads the playing song's lyrics files again into the lyrics view, after
  // lyrics were saved for it.
  void ReloadLyrics();
  // True while a song start's network work runs.
  bool FetchesBusy() const { return fetches_ && fetches_->Busy(); }
  // True while an address, or the song restored at start-up, is being opened;
  // the action that asked goes on when it lands.
  bool Opening() const { return opener_.Busy(); }

  // Start-up: loads both playlists, the background, volume, page, entry and
  // mode, then opens the stored entry on a worker (the window need not wait
  // for the decoders or the disk), plays or pauses it and seeks.
  void RestorePlayState();
  // Close: stores entry, page, position, mode and the local playlist.
  void SavePlayState();

  // Stops the current stream and frees it: its row was removed from a list.
  void StopAndFree(PlaylistVariant variant);

  StreamHandle CurrentStream() const { return currentStream_; }
  // The entry the current stream was opened from, as it was then.
  const OpenedSong& Song() const { return song_; }
  int CurrentIndex() const { return currentIndex_; }
  int PlayMode() const { return playMode_; }
  int Volume() const { return volume_; }
  // The list whose entry opened the current stream.
  PlaylistVariant PlayingVariant() const { return playingVariant_; }
  const ShuffleOrder& Shuffle() const { return shuffle_; }
  bool ProgressTimerRunning() const { return progressTimer_.isActive(); }
  // 0 while stopped.
  int TaskbarTimerInterval() const { return taskbarTimer_.isActive() ? taskbarTimer_.interval() : 0; }
  const EqualizerEffects& Equalizer() const { return equalizer_; }
  EqualizerEffects& Equalizer() { return equalizer_; }
  // The playback volume (0-100, clamped): applied to the current stream at
  // once and to every later play, pause and song.
  void SetVolume(int percent);

 private:
  struct VariantState {
    std::string currentTitle;
    StreamHandle lastSetUpStream = 0;
  };

  VariantState& StateOf(PlaylistVariant variant);
  PlaylistView& ViewOf(PlaylistVariant variant) const;

  void ShowPlayingMarks(PlaylistVariant variant, const char* rowPicture);
  void ShowStopped();
  void SetUpNewStream(PlaylistVariant variant);
  void ShowTitle(PlaylistVariant variant);
  void ShowSongInformation();
  void ShowArtistPicture();
  // With "自动下载歌词" on, for a local song without lyrics.
  void DownloadLyricsOrOfferSearch();
  void ShowPicture(std::string_view pictureBytes);
  void SetPlayButton(const char* picture, const char* tooltip);
  // The byte position the slider's value points at in the current stream.
  std::int64_t SliderTargetBytes() const;

  // Where a file is opened: at once on the UI thread, or on a worker like an address.
  enum class FileOpening { kHere, kOnWorker };
  // Stops and frees the current stream, then opens source as the entry at
  // row, keeping the row's title and time as the opened song's, and runs
  // opened once the new stream is current (0 when it did not open): at once
  // for a file opened here; otherwise when its worker answers, and never when
  // another opening came first.
  void OpenEntry(PlaylistVariant variant, int row, const std::string& source, std::function<void()> opened,
                 FileOpening files = FileOpening::kHere);
  int RowOfAddress(const std::string& url) const;
  // Opens and plays a row of the local list as its playing row.
  void StepLocal(int row);
  // The end of a song: the same entry again in single-repeat mode (when it
  // still opens), otherwise Next.
  void AdvanceAtEnd();
  void ReplaySongOrNext();
  void FollowLocalRows(PlaylistView& list);
  // The local list's row of the song that plays; 0 for an online song.
  int LocalSongRow() const;
  std::string TotalTimeText(PlaylistVariant variant) const;

  PlaybackEngine& engine_;
  ConfigStore& config_;
  const ResourcePack& resources_;
  RunDirectory runDirectory_;
  PlayerControls controls_;
  TaskbarProgress& taskbar_;
  PlayerShell& shell_;

  QTimer progressTimer_;
  QTimer taskbarTimer_;
  EqualizerEffects equalizer_;

  StreamHandle currentStream_ = 0;  // a freed stream's handle stays until the next opening
  // The stored position of the song restored at start-up, until it has opened and been sought.
  std::optional<std::int64_t> positionToRestore_;
  int currentIndex_ = 0;
  int volume_ = 100;
  int playMode_ = kListLoopMode;
  int lastProgress_ = 0;  // whole per mille seen by the previous progress tick
  PlaylistVariant playingVariant_ = PlaylistVariant::Local;
  // Entries in a row that the end-of-song advance could not open; a full
  // round of them stops the advance instead of cycling forever.
  int failedAdvances_ = 0;
  std::array<VariantState, 2> variants_;
  OpenedSong song_;
  std::uint64_t songSerial_ = 0;  // counts openings: a result for an older one is dropped
  // The artist picture fetched for the song, and whether it was asked for.
  std::string artistPicture_;
  bool artistPictureAsked_ = false;
  std::unique_ptr<SongFetches> fetches_;  // null without network
  ShuffleOrder shuffle_;
  StreamOpener opener_;  // last: its workers are joined before the rest goes away
};

}  // namespace tavio
