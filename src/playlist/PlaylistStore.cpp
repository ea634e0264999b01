#include "playlist/PlaylistStore.h"

#include "base/FileIo.h"
#include "playlist/PlaylistFile.h"
#include "playlist/Playlist.h"

namespace tavio {
namespace {

// Far above any real playlist (10,000 entries are about 1 MB); a larger
// file is not a playlist and reads as empty.
constexpr std::size_t kMaxPlaylistBytes = std::size_t{64} << 20;

}  // namespace

void LoadPlaylist(const std::string& file, Playlist& playlist) {
  const std::string bytes = ReadWholeFile(file, kMaxPlaylistBytes).value_or(std::string());
  for (PlaylistEntry& entry : ParsePlaylist(bytes)) playlist.Append(std::move(entry));
}

bool SavePlaylist(const Playlist& playlist, const std::string& file) {
  return WriteFileAtomically(file, SerializePlaylist(playlist.Entries()));
}

}  // namespace tavio
