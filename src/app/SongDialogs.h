#pragma once
// The song windows the main window opens from its local list menu and
// at song start: the lyric search window and the file properties window. One
// of each, created on first use and reused. Both show the song that plays,
// from the list it plays from.

#include <QPointer>
#include <memory>
#include <optional>

#include "base/RunDirectory.h"
#include "lyrics/LyricSearchWindow.h"
#include "player/PlaybackSession.h"
#include "tags/FilePropertiesWindow.h"

class QWidget;

namespace tavio {

class ConfigStore;
class NetworkService;
class SongExtras;
class PlaylistBoxes;

// It listens to the session while it lives: the properties window's steps
// show the song they started once it has opened.
class SongDialogs final : public PlaybackListener {
 public:
  // Everything given must outlive the dialogs.
  SongDialogs(RunDirectory runDirectory, const ConfigStore& config, NetworkService& network,
              PlaybackSession& session, SongExtras& extras, PlaylistBoxes& boxes, QWidget& owner);
  ~SongDialogs() override;

  void SongOpening() override {}
  void ActionApplied(const AppliedAction& applied) override;
  void ProgressTicked(std::int64_t, std::int64_t) override {}
  void PlayModeChanged(int) override {}

  // Menu "搜索歌词" (activate true) and song start (false: the keyboard stays
  // where the user is). At song start an open window keeps its song.
  void OpenLyricSearch(bool activate);

  // Menu "查看媒体信息" (key I).
  void OpenProperties();

  LyricSearchWindow* LyricSearch() const { return lyricSearch_.get(); }
  FilePropertiesWindow* Properties() const { return properties_.get(); }

 private:
  std::optional<LyricSong> PlayingLyricSong() const;
  std::optional<PropertiesSong> PlayingPropertiesSong() const;
  // Lyrics were saved for the song of this file and title.
  void LyricsSaved(const std::string& path, const std::string& fileTitle);

  RunDirectory runDirectory_;
  const ConfigStore& config_;
  NetworkService& network_;
  PlaybackSession& session_;
  SongExtras& extras_;
  PlaylistBoxes& boxes_;
  QPointer<QWidget> owner_;
  std::unique_ptr<LyricSearchWindow> lyricSearch_;
  std::unique_ptr<FilePropertiesWindow> properties_;
  bool propertiesStepped_ = false;  // its previous or next button started a song still opening
};

}  // namespace tavio
