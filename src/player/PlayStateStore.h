#pragma once
// The play state between runs, all in "\Bin\config\config.ini" beside the
// two playlist files: at start-up the playlists, the background, the volume,
// the page, the play mode and the song with its position come back; on
// close they are written again, the local playlist with them. UI thread.

#include "base/RunDirectory.h"

namespace tavio {

class ConfigStore;
class PlaybackSession;
class Playlist;
class PlayerShell;

class PlayStateStore {
 public:
  // All must outlive the store.
  PlayStateStore(ConfigStore& config, RunDirectory runDirectory, PlaybackSession& session, Playlist& local,
                 Playlist& online, PlayerShell& shell);

  // Loads both playlists and the stored state, then opens the stored song on
  // a worker (the window need not wait for the decoders or the disk), plays
  // or pauses it and seeks.
  void Restore();
  // Stores the playing row, page, position and mode, and the local playlist.
  void Save();

 private:
  ConfigStore& config_;
  RunDirectory runDirectory_;
  PlaybackSession& session_;
  Playlist& local_;
  Playlist& online_;
  PlayerShell& shell_;
};

}  // namespace tavio
