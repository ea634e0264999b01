#pragma once
// Loading a playlist file into its list view and writing the view back. The
// rows of the view are the playlist; there is no second copy.

#include <string>

namespace tavio {

class PlaylistView;

// Appends the file's entries to the view and repaints it with presentation.
// A missing or unreadable file adds nothing.
void LoadPlaylist(const std::string& file, PlaylistView& view);

// Rewrites the file from all rows of the view, atomically: on failure the
// old content stays and false is returned.
bool SavePlaylist(const PlaylistView& view, const std::string& file);

}  // namespace tavio
