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
  // One entry reused for every line: no allocation per row once it has grown.
  PlaylistEntry row;
  const bool whole = bytes && ReadPlaylistLines(*bytes, [&](const PlaylistEntryView& entry) {
                       row.title = entry.title;
                       row.time = entry.time;
                       row.path = entry.name;
                       playlist.Append(row);
                     });
  // The next save writes only what was read: the rest must survive elsewhere.
  if (!whole) SetFileAside(file);
  playlist.ShrinkToFit();
}

bool SavePlaylist(const Playlist& playlist, const std::string& file) {
  return WriteFileAtomically(file, SerializePlaylist(static_cast<std::size_t>(playlist.Count()), [&](std::size_t index) {
                               return playlist.View(static_cast<int>(index) + 1);
                             }));
}

}  // namespace tavio
