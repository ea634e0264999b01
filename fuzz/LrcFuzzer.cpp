// LRC files from anywhere: loading never reads outside the bytes, the lines
// come out sorted, lookups answer within the document, and the document's
// memory grows with the file's size, not with tags times text.

#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lyrics/LrcParser.h"
#include "lyrics/LyricDocument.h"

namespace {

// What a loaded document may hold per byte of the file: decoding can triple
// a byte (ISO-8859-1 or GB18030 to UTF-8), and each time tag takes at least
// four bytes of the file but one record, in a vector up to twice its size.
constexpr std::size_t kBytesPerInputByte = 3 + sizeof(tavio::TimedText);
constexpr std::size_t kFixedAllowance = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    // The first use of a code page loads converter tables that stay for the
    // process: a load before the measured one keeps them out of the count.
    tavio::LyricDocument warmUp;
    warmUp.Load(bytes);
  }
  const std::size_t before = __sanitizer_get_current_allocated_bytes();
  tavio::LyricDocument document;
  document.Load(bytes);
  if (__sanitizer_get_current_allocated_bytes() - before > kFixedAllowance + kBytesPerInputByte * size) std::abort();
  if (document.LineCount() > tavio::kMaxLyricLines) std::abort();
  for (std::size_t n = 2; n <= document.LineCount(); ++n) {
    if (document.LineTimeMs(n - 1) > document.LineTimeMs(n)) std::abort();
  }
  for (std::int32_t position : {INT32_MIN, -1, 0, 1000, 60'000, INT32_MAX}) {
    tavio::CurrentLyric found = document.FindCurrentLine(position);
    if (found.Index >= document.LineCount() && found.Index != 0) std::abort();
  }
  return 0;
}
