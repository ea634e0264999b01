/*
 * Implements the row edits, the two marks and the observer registry of Playlist. Each edit turns
 * the 1-based row into the 0-based index PlaylistRows uses, moves or clears the marks, and then
 * tells every observer. A Subscription holds the id its observer was stored under and erases that
 * observer when it is destroyed or assigned over, so the map keeps only observers whose
 * subscription lives.
 */
#include "playlist/Playlist.h"

#include <utility>

#include "base/ShownText.h"

namespace tavio {

// The moved-from subscription loses its playlist pointer, so its destructor leaves the observer
// registered for this one.
Playlist::Subscription::Subscription(Subscription&& other) noexcept
    : playlist_(std::exchange(other.playlist_, nullptr)), id_(other.id_) {}

Playlist::Subscription& Playlist::Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The observer this subscription held until now is dropped before it takes over the other's.
    if (playlist_) playlist_->observers_.erase(id_);
    playlist_ = std::exchange(other.playlist_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

Playlist::Subscription::~Subscription() {
  if (playlist_) playlist_->observers_.erase(id_);
}

Playlist::Subscription Playlist::Observe(Observer observer) {
  const std::uint64_t id = nextObserverId_++;
  observers_.emplace(id, std::move(observer));
  return Subscription(this, id);
}

void Playlist::Notify(Change change, int row) const {
  // Ids only grow and the map sorts by id, so observers hear each change in the order they
  // subscribed.
  for (const auto& [id, observer] : observers_) observer(change, row);
}

PlaylistEntry Playlist::At(int row) const {
  return Contains(row) ? rows_.Entry(static_cast<std::size_t>(row - 1)) : PlaylistEntry{};
}

int Playlist::LastRowOf(const std::string& path) const {
  // Searching from the end makes the last match win: a path on rows 2 and 5 gives 5.
  for (int row = Count(); row >= 1; --row) {
    if (rows_.PathIs(static_cast<std::size_t>(row - 1), path)) return row;
  }
  return 0;
}

void Playlist::Append(const PlaylistEntry& entry) { Insert(Count() + 1, entry); }

bool Playlist::Insert(int position, const PlaylistEntry& entry) {
  if (position < 1 || position > Count() + 1) return false;
  // A row's title is a name to show: one line, bounded, whatever its source.
  rows_.Insert(static_cast<std::size_t>(position - 1), ShownText(entry.title), entry.time, entry.path);
  // A playing row at or after the insert position moves down with its entry: inserting at 3 while
  // row 3 plays makes it 4.
  if (playingRow_ >= position) ++playingRow_;
  Notify(Change::Inserted, position);
  return true;
}

void Playlist::Remove(int row) {
  selectedRow_ = 0;
  if (!Contains(row)) return;
  rows_.Erase(static_cast<std::size_t>(row - 1));
  // Removing the playing row clears the mark; removing a row before it moves it up, e.g. removing
  // 2 while 5 plays makes it 4.
  if (playingRow_ == row) {
    playingRow_ = 0;
  } else if (playingRow_ > row) {
    --playingRow_;
  }
  Notify(Change::Removed, row);
}

void Playlist::Select(int row) {
  if (row == selectedRow_) return;
  selectedRow_ = row;
  Notify(Change::MarksChanged, 0);
}

void Playlist::SetPlayingRow(int row) {
  // Observers hear of the mark only when its value really changes, a number outside the rows
  // counting as 0.
  const int playing = Contains(row) ? row : 0;
  if (playing == playingRow_) return;
  playingRow_ = playing;
  Notify(Change::MarksChanged, 0);
}

void Playlist::Clear() {
  rows_.Clear();
  selectedRow_ = playingRow_ = 0;
  Notify(Change::Cleared, 0);
}

void Playlist::SetTime(int row, std::string_view time) {
  if (!Contains(row)) return;
  rows_.SetTime(static_cast<std::size_t>(row - 1), time);
  Notify(Change::TimeChanged, row);
}

}  // namespace tavio
