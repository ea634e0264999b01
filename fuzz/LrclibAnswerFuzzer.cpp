// Answers of the open lyrics database: the record and search-list readers
// never read outside their input, and a list never exceeds its cap.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lyrics/Lrclib.h"
#include "lyrics/LyricSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto track = tavio::ParseLrclibTrack(text); track && track->Id < 0) std::abort();
  if (const auto list = tavio::ParseLrclibTrackList(text); list && list->size() > tavio::kMaxLyricMatches) std::abort();
  return 0;
}
