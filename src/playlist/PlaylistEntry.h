#pragma once
// One entry of a playlist: what the list shows and what the player opens.

#include <string>
#include <string_view>

namespace tavio {

struct PlaylistEntry {
  std::string title;
  std::string time;  // "MM:SS"
  std::string path;  // file path or stream address
};

// An entry's texts where they are kept, without a copy: its path is folder
// followed by name (folder empty, or ending in "/").
struct PlaylistEntryView {
  std::string_view title;
  std::string_view time;
  std::string_view folder;
  std::string_view name;
};

}  // namespace tavio
