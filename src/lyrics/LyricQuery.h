#pragma once
// What the lyric sources are asked about a song.

#include <string>

namespace tavio {

struct LyricQuery {
  std::string artist;
  std::string title;
  std::string album;        // empty when unknown
  int durationSeconds = 0;  // 0 when unknown
};

}  // namespace tavio
