// Playlist files from anywhere: reading never fails, and what was read
// writes back to a file that reads the same, so a save after a load loses no
// entry. Only line breaks inside titles and times, which the writer turns
// into spaces, may differ.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "playlist/PlaylistFile.h"

namespace {

std::string WithoutLineBreaks(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<tavio::PlaylistEntry> read =
      tavio::ParsePlaylist(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::vector<tavio::PlaylistEntry> reread = tavio::ParsePlaylist(tavio::SerializePlaylist(read));
  if (reread.size() != read.size()) std::abort();
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (reread[i].title != WithoutLineBreaks(read[i].title) || reread[i].time != WithoutLineBreaks(read[i].time) ||
        reread[i].path != read[i].path) {
      std::abort();
    }
  }
  return 0;
}
