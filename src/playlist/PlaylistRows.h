#pragma once
// The entries of a playlist in a compact form, since a list may hold a
// hundred thousand songs: the folder part of the paths is kept once per
// folder, and each row's title, time and file name lie side by side in one
// text buffer shared by all rows, so a row costs a few dozen bytes and no
// allocation of its own. Rows are numbered from 0 here.
//
// Texts of removed or replaced rows stay in the buffer until they make up
// half of it; then the buffer is rewritten with the live texts alone.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "playlist/PlaylistEntry.h"

namespace tavio {

class PlaylistRows {
 public:
  std::size_t Size() const { return rows_.size(); }
  PlaylistEntryView View(std::size_t index) const;
  PlaylistEntry Entry(std::size_t index) const;
  bool PathIs(std::size_t index, std::string_view path) const;

  void Insert(std::size_t index, std::string_view title, std::string_view time, std::string_view path);
  void Erase(std::size_t index);
  void SetTime(std::size_t index, std::string_view time);
  void Clear();
  // Gives back what the buffers hold beyond their contents, after a bulk load.
  void Trim();

 private:
  struct Row {
    std::size_t at;  // title, time and name in texts_, in that order
    std::uint32_t folder;
    std::uint32_t titleSize;
    std::uint32_t timeSize;
    std::uint32_t nameSize;
    std::size_t Size() const { return std::size_t{titleSize} + timeSize + nameSize; }
  };

  std::uint32_t FolderId(std::string_view folder);
  void Append(Row& row, std::string_view text);
  void Dropped(std::size_t bytes);

  std::vector<Row> rows_;
  std::string texts_;
  std::size_t deadBytes_ = 0;  // texts_ bytes no row refers to
  std::deque<std::string> folders_;  // a deque keeps the strings, and the keys' views, in place
  std::unordered_map<std::string_view, std::uint32_t> folderIds_;
  std::uint32_t lastFolder_ = 0;  // rows added together mostly share a folder
};

}  // namespace tavio
