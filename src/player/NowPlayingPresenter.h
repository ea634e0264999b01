#pragma once
// Shows what the playback session does on the main window's controls: the
// title and artist labels, the play and mode buttons, the playing row's
// picture, the time labels and the slider, the spectrum and lyrics views'
// stream, the taskbar progress, and the title of the song that plays in
// "baidu.ini" for other programs. It also turns the slider's drag into a
// seek of the session. UI thread only.
//
// Each list keeps the title it last showed: an action on the other list (a
// stop for a row removed there) leaves it as it was. The title label is the
// presenter's alone: others write to it through the TitleLine it offers.

#include <QTimer>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "player/PlaybackSession.h"
#include "player/PlayerControls.h"
#include "player/TaskbarProgress.h"
#include "ui/TitleLine.h"

namespace tavio {

class ConfigStore;
class ResourcePack;

class NowPlayingPresenter final : public PlaybackListener, public TitleLine {
 public:
  static constexpr int kTaskbarIntervalMs = 500;

  // The resource pictures the presenter last gave the buttons and the
  // playing rows; empty until it gave one.
  struct ShownPictures {
    std::string playButton;
    std::string modeButton;
    std::array<std::string, 2> playingRow;  // local, online
  };

  // All must outlive the presenter; the controls' pointers must all be set.
  NowPlayingPresenter(PlaybackSession& session, const PlaybackEngine& engine, ConfigStore& config,
                      const ResourcePack& resources, PlayerControls controls, TaskbarProgress& taskbar);

  void SongOpening() override {}
  void ActionApplied(const AppliedAction& applied) override;
  void ProgressTicked(std::int64_t position, std::int64_t length) override;
  void PlayModeChanged(int mode) override;

  void ShowTitle(const QString& text) override;
  void ShowPassingText(const QString& text) override;
  void EndPassingText() override;
  // The names a web page gave the song that plays, in place of what its
  // bare address shows, until the next action.
  void ShowSongNames(const std::string& title, const std::string& artist);

  void SliderPressed();
  void SliderDragged();
  void SliderReleased();

  // Timer handler, public so tests can step it.
  void TaskbarTick();
  // 0 while stopped.
  int TaskbarTimerInterval() const { return taskbarTimer_.isActive() ? taskbarTimer_.interval() : 0; }
  const ShownPictures& Shown() const { return shown_; }

 private:
  PlaylistView& ViewOf(PlaylistVariant variant) const;
  std::string& ShownTitle(PlaylistVariant variant);
  void ShowPlaying(PlaylistVariant variant, const char* rowPicture, const char* button, const char* tooltip);
  void ShowStopped();
  void SetPlayButton(const char* picture, const char* tooltip);
  void ShowSongTitle(const AppliedAction& applied);
  void ShowArtist(const OpenedSong& song);
  std::string TotalTimeText(const AppliedAction& applied) const;

  PlaybackSession& session_;
  const PlaybackEngine& engine_;
  ConfigStore& config_;
  const ResourcePack& resources_;
  PlayerControls controls_;
  TaskbarProgress& taskbar_;
  QTimer taskbarTimer_;
  ShownPictures shown_;
  std::array<std::string, 2> shownTitles_;  // local, online
  QString titleText_;                       // the title line's own text
  std::optional<QString> passingText_;      // shown over it meanwhile
};

}  // namespace tavio
