#pragma once
// What the lyric search window and the file properties window know of the
// song that plays: their contexts read the session's song (local songs only),
// step it with the properties window's previous and next buttons, show lyrics
// saved for it at once, and show their notices in the player's boxes.
//
// It listens to the session while it lives: a song that the properties
// window's previous or next button started is reported once it has opened.

#include <functional>
#include <optional>
#include <string>

#include "lyrics/LyricSearchWindow.h"
#include "player/PlaybackSession.h"
#include "tags/FilePropertiesWindow.h"

namespace tavio {

class ConfigStore;
class NetworkService;
class PlaylistBoxes;

struct SongWindowSources {
  const ConfigStore& config;
  NetworkService& network;
  PlaybackSession& session;
  PlaylistBoxes& boxes;
  // Reads the lyrics of the song that plays again (SongExtras::ReloadLyrics).
  std::function<void(const OpenedSong& song)> reloadLyrics;
};

class SongWindowContexts final : public PlaybackListener {
 public:
  // Everything given must outlive this, and this the windows given its contexts.
  explicit SongWindowContexts(SongWindowSources sources);
  ~SongWindowContexts() override;
  SongWindowContexts(const SongWindowContexts&) = delete;
  SongWindowContexts& operator=(const SongWindowContexts&) = delete;

  void SongOpening() override {}
  void ActionApplied(const AppliedAction& applied) override;
  void ProgressTicked(std::int64_t, std::int64_t) override {}
  void PlayModeChanged(int) override {}

  LyricSearchContext LyricSearch();
  // steppedSongOpened runs once a song its previous or next button started has opened.
  FilePropertiesContext Properties(std::function<void()> steppedSongOpened);

 private:
  std::optional<LyricSong> PlayingLyricSong() const;
  std::optional<PropertiesSong> PlayingPropertiesSong() const;
  // Lyrics were saved for the song of this file and title.
  void LyricsSaved(const std::string& path, const std::string& fileTitle);
  void Notify(const QString& title, const QString& text, int iconKind);

  SongWindowSources sources_;
  std::function<void()> steppedSongOpened_;
  bool propertiesStepped_ = false;  // its previous or next button started a song still opening
};

}  // namespace tavio
