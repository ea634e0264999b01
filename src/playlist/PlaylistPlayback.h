#pragma once
// The two things playlist editing asks of playback. The main window passes an
// adapter over its player controller; tests pass a recording fake.

#include <string>

#include "playlist/PlaylistVariant.h"

namespace tavio {

class PlaylistPlayback {
 public:
  virtual ~PlaylistPlayback() = default;
  // Stops the current song of that playlist and frees its stream (its row is going away).
  virtual void StopAndFree(PlaylistVariant variant) = 0;
  // Plays a stream address typed by the user; an empty text only stops the current song.
  virtual void PlayAddress(const std::string& address) = 0;
};

}  // namespace tavio
