#pragma once
// One entry of a playlist: what the list shows and what the player opens.

#include <string>

namespace tavio {

struct PlaylistEntry {
  std::string title;
  std::string time;  // "MM:SS"
  std::string path;  // file path or stream address
};

}  // namespace tavio
