#pragma once
// Loading a playlist file into a playlist and writing a playlist back.

#include <string>

namespace tavio {

class Playlist;

// Appends the file's entries to the playlist. A missing file adds nothing. A
// file that did not load whole (too large, unreadable, or holding bytes the
// entries do not keep) is set aside, so the next save cannot overwrite it.
void LoadPlaylist(const std::string& file, Playlist& playlist);

// Rewrites the file from all entries of the playlist, atomically: on failure
// the old content stays and false is returned.
bool SavePlaylist(const Playlist& playlist, const std::string& file);

}  // namespace tavio
