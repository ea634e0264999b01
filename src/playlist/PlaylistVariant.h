#pragma once
// The player's two playlists: files on this machine, and stream addresses.
// Play actions, list menus and the editing commands each act on one of them.

namespace tavio {

enum class PlaylistVariant { Local, Online };

}  // namespace tavio
