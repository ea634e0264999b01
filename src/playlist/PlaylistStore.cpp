#include "playlist/PlaylistStore.h"

#include <optional>

#include "base/FileIo.h"
#include "base/SetAside.h"
#include "playlist/PlaylistFile.h"
#include "playlist/Playlist.h"

namespace tavio {
namespace {

// Far above any real playlist (10,000 entries are about 1 MB); a larger
// file is not read.
constexpr std::size_t kMaxPlaylistBytes = std::size_t{64} << 20;

}  // namespace

void LoadPlaylist(const std::string& file, Playlist& playlist) {
  if (!IsRegularFile(file)) return;
  const std::optional<std::string> bytes = ReadWholeFile(file, kMaxPlaylistBytes);
  PlaylistText read = bytes ? ReadPlaylistText(*bytes) : PlaylistText{{}, false};
  // The next save writes only what was read: the rest must survive elsewhere.
  if (!read.whole) SetFileAside(file);
  for (PlaylistEntry& entry : read.entries) playlist.Append(std::move(entry));
}

bool SavePlaylist(const Playlist& playlist, const std::string& file) {
  return WriteFileAtomically(file, SerializePlaylist(playlist.Entries()));
}

}  // namespace tavio
