#pragma once
// One playlist as the player keeps it: its entries in order and two marks,
// the selected row and the playing row. The list view draws it; playback,
// the editing commands, the web music window, the online durations and the
// playlist file edit it. Nothing here needs a window.
//
// Rows are numbered from 1; 0 means none. The two marks follow different
// rules, written once here:
// - The playing row is the entry that plays: it moves with rows inserted or
//   removed before it and becomes 0 when its own entry is removed or the
//   list is cleared. Playback sets it, and it is what the play state saves.
// - The selected row is where the user last clicked; it may lie past the
//   last row (a click below the list). It is not renumbered by inserts and
//   is cleared by any removal, since a number that now names another entry
//   must not stay selected.
//
// A row's title is kept as ShownText makes it (one line, at most 256
// characters); its time and path are kept as given. Rows are stored
// compactly (PlaylistRows), so an entry is handed out as a copy or as a view.
//
// Observers hear every change of the entries after it was made, on the
// thread that made it (the UI thread in the player).

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "playlist/PlaylistEntry.h"
#include "playlist/PlaylistRows.h"

namespace tavio {

class Playlist {
 public:
  // A row inserted or appended (its number now), a row removed (the number
  // it had), every row cleared (row 0), a row's time replaced, or the
  // selected or playing mark set (row 0).
  enum class Change { Inserted, Removed, Cleared, TimeChanged, MarksChanged };
  using Observer = std::function<void(Change change, int row)>;

  // Keeps an observer registered for as long as it lives; the playlist must
  // outlive it.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

   private:
    friend class Playlist;
    Subscription(Playlist* playlist, std::uint64_t id) : playlist_(playlist), id_(id) {}
    Playlist* playlist_ = nullptr;
    std::uint64_t id_ = 0;
  };

  Playlist() = default;
  Playlist(const Playlist&) = delete;
  Playlist& operator=(const Playlist&) = delete;

  int Count() const { return static_cast<int>(rows_.Size()); }
  bool Contains(int row) const { return row >= 1 && row <= Count(); }
  // A copy of the entry at row; an empty entry for a row outside 1..Count.
  PlaylistEntry At(int row) const;
  // The texts of an existing row where they are kept, valid until the next
  // change of the entries.
  PlaylistEntryView View(int row) const { return rows_.View(static_cast<std::size_t>(row - 1)); }
  // The last row holding path, 0 when none does.
  int LastRowOf(const std::string& path) const;

  void Append(const PlaylistEntry& entry);
  // Puts the entry before position (1..Count + 1); any other position adds
  // nothing and returns false.
  bool Insert(int position, const PlaylistEntry& entry);
  // Removes the row if it exists; the selection is cleared either way.
  void Remove(int row);
  void Clear();
  // Replaces a row's time text; a row that does not exist is left alone.
  void SetTime(int row, std::string_view time);
  // Gives back the spare room the storage grew, after many rows were added at once.
  void ShrinkToFit() { rows_.Trim(); }

  int SelectedRow() const { return selectedRow_; }
  void Select(int row);
  int PlayingRow() const { return playingRow_; }
  // Marks an existing row as the one that plays; any other number clears the mark.
  void SetPlayingRow(int row);

  [[nodiscard]] Subscription Observe(Observer observer);

 private:
  void Notify(Change change, int row) const;

  PlaylistRows rows_;
  int selectedRow_ = 0;
  int playingRow_ = 0;
  std::map<std::uint64_t, Observer> observers_;
  std::uint64_t nextObserverId_ = 1;
};

}  // namespace tavio
