// LRC files from anywhere: loading never reads outside the bytes, the lines
// come out sorted, and lookups answer within the document.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lyrics/LyricDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavio::LyricDocument document;
  document.Load(std::string_view(reinterpret_cast<const char*>(data), size));
  for (std::size_t n = 2; n <= document.LineCount(); ++n) {
    if (document.Line(n - 1).TimeMs > document.Line(n).TimeMs) std::abort();
  }
  for (std::int32_t position : {INT32_MIN, -1, 0, 1000, 60'000, INT32_MAX}) {
    tavio::CurrentLyric found = document.FindCurrentLine(position);
    if (found.Index >= document.LineCount() && found.Index != 0) std::abort();
  }
  return 0;
}
