/*
 * Playlist rows are kept as fixed-size Row records whose texts are slices of one shared string,
 * and FolderId gives each folder a single stored copy that its rows share. Insert splits the path
 * at its last '/', appends title, time and name to the buffer and places the row; View and Entry
 * rebuild the texts from the slices. Erase and a size-changing SetTime leave dead bytes that
 * Dropped counts, compacting the buffer or clearing everything once no row is left.
 */
#include "playlist/PlaylistRows.h"

namespace tavio {
namespace {

// Buffers smaller than this are not worth rewriting for their dead texts.
constexpr std::size_t kMinCompactBytes = std::size_t{64} << 10;

// Length of the folder part including its last '/': "a/b/c.mp3" gives 4 ("a/b/"), and a path
// without '/' gives 0, so the whole path is the name.
std::size_t FolderEnd(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace

PlaylistEntryView PlaylistRows::View(std::size_t index) const {
  const Row& row = rows_[index];
  const std::string_view texts(texts_);
  return {.title = texts.substr(row.at, row.titleSize),
          .time = texts.substr(row.at + row.titleSize, row.timeSize),
          .folder = folders_[row.folder],
          .name = texts.substr(row.at + row.titleSize + row.timeSize, row.nameSize)};
}

PlaylistEntry PlaylistRows::Entry(std::size_t index) const {
  const PlaylistEntryView view = View(index);
  std::string path;
  path.reserve(view.folder.size() + view.name.size());
  path.append(view.folder).append(view.name);
  return {std::string(view.title), std::string(view.time), std::move(path)};
}

// Compares without building the path: an equal total length plus a matching folder prefix and name
// suffix mean the path is exactly folder followed by name.
bool PlaylistRows::PathIs(std::size_t index, std::string_view path) const {
  const PlaylistEntryView view = View(index);
  return path.size() == view.folder.size() + view.name.size() && path.starts_with(view.folder) &&
         path.ends_with(view.name);
}

std::uint32_t PlaylistRows::FolderId(std::string_view folder) {
  // The folder handed out last is tried first, then the map; a new folder is stored in folders_,
  // and the map key views that stored copy, not the caller's text.
  if (lastFolder_ < folders_.size() && folders_[lastFolder_] == folder) return lastFolder_;
  const auto found = folderIds_.find(folder);
  if (found != folderIds_.end()) return lastFolder_ = found->second;
  lastFolder_ = static_cast<std::uint32_t>(folders_.size());
  folderIds_.emplace(folders_.emplace_back(folder), lastFolder_);
  return lastFolder_;
}

void PlaylistRows::Append(Row& row, std::string_view text) {
  row.at = texts_.size();
  texts_.append(text);
}

void PlaylistRows::Insert(std::size_t index, std::string_view title, std::string_view time, std::string_view path) {
  const std::size_t folderEnd = FolderEnd(path);
  const std::string_view name = path.substr(folderEnd);
  Row row{.at = texts_.size(),
          .folder = FolderId(path.substr(0, folderEnd)),
          .titleSize = static_cast<std::uint32_t>(title.size()),
          .timeSize = static_cast<std::uint32_t>(time.size()),
          .nameSize = static_cast<std::uint32_t>(name.size())};
  texts_.append(title).append(time).append(name);
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), row);
}

void PlaylistRows::SetTime(std::size_t index, std::string_view time) {
  Row& row = rows_[index];
  const std::size_t timeAt = row.at + row.titleSize;
  // Same length: the new time overwrites the old bytes in place and nothing goes dead.
  if (time.size() == row.timeSize) {
    texts_.replace(timeAt, time.size(), time);
    return;
  }
  // The row's texts move to the end with the new time.
  const PlaylistEntryView old = View(index);
  std::string moved;
  moved.reserve(old.title.size() + time.size() + old.name.size());
  moved.append(old.title).append(time).append(old.name);
  const std::size_t oldSize = row.Size();
  Append(row, moved);
  row.timeSize = static_cast<std::uint32_t>(time.size());
  // Counted only after the row points at its new copy, so a compaction run here carries the new
  // texts and drops the old ones.
  Dropped(oldSize);
}

void PlaylistRows::Erase(std::size_t index) {
  const std::size_t size = rows_[index].Size();
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  Dropped(size);
}

void PlaylistRows::Dropped(std::size_t bytes) {
  deadBytes_ += bytes;
  // With no rows left every byte is dead, so everything, folders included, is released instead of
  // compacted.
  if (rows_.empty()) {
    Clear();
    return;
  }
  // Compaction needs a buffer of at least 64 KiB that is at least half dead: 100,000 bytes with
  // 50,000 dead shrink to 50,000, but with 49,999 dead they stay.
  if (texts_.size() < kMinCompactBytes || deadBytes_ * 2 < texts_.size()) return;
  std::string live;
  live.reserve(texts_.size() - deadBytes_);
  // Live texts are copied in row order, and each row's offset moves to its new place.
  for (Row& row : rows_) {
    const std::size_t at = live.size();
    live.append(texts_, row.at, row.Size());
    row.at = at;
  }
  texts_ = std::move(live);
  deadBytes_ = 0;
}

void PlaylistRows::Clear() {
  rows_ = {};
  texts_ = {};
  deadBytes_ = 0;
  folderIds_ = {};
  folders_ = {};
  lastFolder_ = 0;
}

void PlaylistRows::Trim() {
  rows_.shrink_to_fit();
  texts_.shrink_to_fit();
}

}  // namespace tavio
