#pragma once
// The settings and playlist that the save loop writes as version n, shared by
// the loop and the test that kills it, which checks that each file on disk is
// exactly one whole version.

#include <string>
#include <string_view>
#include <vector>

#include "playlist/PlaylistEntry.h"

namespace tavio::test {

inline constexpr std::string_view kPlaylistFile = "\\Bin\\config\\My Music.data";
inline constexpr std::string_view kVersionSection = "全局配置";

// Long enough that writing it takes a while, different in every version.
inline std::string SettingsFiller(long version) {
  std::string filler;
  while (filler.size() < 24'000) filler += std::to_string(version) + "-歌词-";
  return filler;
}

// A list whose length and every entry depend on the version.
inline std::vector<PlaylistEntry> PlaylistVersion(long version) {
  std::vector<PlaylistEntry> entries;
  for (long i = 0; i < 200 + version % 50; ++i) {
    const std::string name = std::to_string(version) + "-" + std::to_string(i);
    entries.push_back({"歌 " + name, "03:45", "/music/" + name + ".mp3"});
  }
  return entries;
}

}  // namespace tavio::test
