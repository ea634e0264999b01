#pragma once
// The playlist row a song file becomes when it is added: its title from the
// file name and its duration text. Used by the folder-scan worker and by
// tavio-tool scan, so both list the same rows.

#include <string>

#include "playlist/PlaylistEntry.h"

namespace tavio {

class PlaybackEngine;

// May open the file through the engine (thread-safe), so it is slow: call it
// off the UI thread.
PlaylistEntry SongRow(PlaybackEngine& engine, const std::string& file);

}  // namespace tavio
