#include "playlist/PlaylistStore.h"

#include <vector>

#include "base/FileIo.h"
#include "playlist/PlaylistFile.h"
#include "playlist/PlaylistView.h"

namespace tavio {
namespace {

// Far above any real playlist (10,000 entries are about 1 MB); a larger
// file is not a playlist and reads as empty.
constexpr std::size_t kMaxPlaylistBytes = std::size_t{64} << 20;

}  // namespace

void LoadPlaylist(const std::string& file, PlaylistView& view) {
  const std::string bytes = ReadWholeFile(file, kMaxPlaylistBytes).value_or(std::string());
  for (PlaylistEntry& entry : ParsePlaylist(bytes)) {
    view.AddRow(std::move(entry.title), std::move(entry.time), std::move(entry.path));
  }
  view.Repaint(true);
}

bool SavePlaylist(const PlaylistView& view, const std::string& file) {
  std::vector<PlaylistEntry> entries;
  entries.reserve(static_cast<std::size_t>(view.RowCount()));
  for (int row = 1; row <= view.RowCount(); ++row) {
    entries.push_back({view.CellText("title", row), view.CellText("time", row), view.CellText("path", row)});
  }
  return WriteFileAtomically(file, SerializePlaylist(entries));
}

}  // namespace tavio
