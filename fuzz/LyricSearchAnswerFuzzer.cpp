// Answers of the lyrics server: parsing the matches, and the search key of
// any text, never read outside their input.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lyrics/LyricSearch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const tavio::LyricMatch& match : tavio::ParseLyricSearchAnswer(text, "http://lrc.test")) {
    if (!match.DownloadAddress.starts_with("http://lrc.test/dll/lyricsvr.dll?dl?Id=")) std::abort();
  }
  if (tavio::MakeSearchKey(text).size() % 4 != 0) std::abort();
  return 0;
}
