#pragma once
// Plays the entries of the local and the online playlist: opens the one
// current stream, starts, pauses and stops it, steps through the local list,
// notices the end of a song, seeks with the slider, and keeps the main
// window's controls, the taskbar progress, the lyrics and the equalizer
// effects in step. It also restores the play state at start-up and saves it
// on close. Single-threaded: everything runs on the user-interface thread.
//
// The play actions come in two variants, one per playlist. They share the
// current stream and entry index; each keeps the title it last showed and
// the stream it last set up.

#include <QTimer>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/RunDirectory.h"
#include "effects/EqualizerEffects.h"
#include "playback/PlaybackEngine.h"
#include "playback/PlayerControls.h"
#include "playback/PlayerShell.h"
#include "playback/TaskbarProgress.h"
#include "playlist/PlaylistVariant.h"

namespace tavio {

class ConfigStore;
class ResourcePack;
struct TagInfo;

enum class PlayAction { Play, Pause, Stop };

// Stored as "全局配置" "PlayMode"; shown and saved only, the order of play is
// the same in every mode. 0 when nothing was stored.
inline constexpr int kListLoopMode = 1;    // "列表循环"
inline constexpr int kSingleLoopMode = 2;  // "单曲循环"
inline constexpr int kShuffleMode = 3;     // "随机播放"

// Shown by the artist label when a song has no artist.
inline constexpr const char* kNoArtistText = "我的Tavio我有趣";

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
  // Step through the local list with wrap-around, whichever list played last.
  void Next();
  void Previous();
  // Plays an address as the online row after the playing one.
  void PlayAddress(const std::string& url);
  // The play button: plays when stopped or paused, pauses when playing.
  void TogglePlayPause();
  void CyclePlayMode();

  // Timer handlers, public so tests can step them.
  void ProgressTick();
  void TaskbarTick();

  void SliderPressed();
  void SliderDragged();
  void SliderReleased();

  // Start-up: loads both playlists, the background, volume, page, entry and
  // mode, then opens the stored entry, plays or pauses it and seeks.
  void RestorePlayState();
  // Close: stores entry, page, position, mode and the local playlist.
  void SavePlayState();

  // Stops the current stream and frees it: its row was removed from a list.
  void StopAndFree(PlaylistVariant variant);

  StreamHandle CurrentStream() const { return currentStream_; }
  int CurrentIndex() const { return currentIndex_; }
  int PlayMode() const { return playMode_; }
  int Volume() const { return volume_; }
  // The list whose entry opened the current stream.
  PlaylistVariant PlayingVariant() const { return playingVariant_; }
  bool ProgressTimerRunning() const { return progressTimer_.isActive(); }
  // 0 while stopped.
  int TaskbarTimerInterval() const { return taskbarTimer_.isActive() ? taskbarTimer_.interval() : 0; }
  const EqualizerEffects& Equalizer() const { return equalizer_; }

 private:
  struct VariantState {
    std::string currentTitle;
    StreamHandle lastSetUpStream = 0;
  };

  VariantState& StateOf(PlaylistVariant variant);
  PlaylistView& ViewOf(PlaylistVariant variant) const;

  void StartPlaying(std::optional<bool> restart);
  void PausePlaying();
  void ShowPlayingMarks(PlaylistVariant variant, const char* rowPicture);
  void ShowStopped();
  void SetUpNewStream(PlaylistVariant variant);
  void ShowTitle(PlaylistVariant variant);
  void ShowSongInformation(PlaylistVariant variant);
  void ShowArtistPicture(const TagInfo& tags);
  void ShowPicture(std::string_view pictureBytes);
  void SetPlayButton(const char* picture, const char* tooltip);
  // The byte position the slider's value points at in the current stream.
  std::int64_t SliderTargetBytes() const;

  // Stops and frees the current stream, then opens source as the entry at row.
  void OpenEntry(PlaylistVariant variant, int row, const std::string& source);
  int RowOfAddress(const std::string& url) const;
  // Opens and plays a row of the local list as its playing row.
  void StepLocal(int row);
  std::string TotalTimeText(PlaylistVariant variant) const;
  void SeedMissingConfig();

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
  int currentIndex_ = 0;
  int volume_ = 100;
  int playMode_ = kListLoopMode;
  int lastProgress_ = 0;  // whole per mille seen by the previous progress tick
  PlaylistVariant playingVariant_ = PlaylistVariant::Local;
  // Entries in a row that the end-of-song advance could not open; a full
  // round of them stops the advance instead of cycling forever.
  int failedAdvances_ = 0;
  std::array<VariantState, 2> variants_;
};

}  // namespace tavio
