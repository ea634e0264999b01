// The local code page converters on any bytes: results stay proportional to
// the input, and valid UTF-8 written as GB18030 reads back as it was unless
// a character had to become "?".

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // One input byte becomes at most one "?" or a four-byte character either way.
  if (const auto text = tavio::Gb18030ToUtf8(bytes)) {
    if (text->size() > 4 * size || !tavio::IsValidUtf8(*text)) std::abort();
  }
  if (tavio::LocalTextToUtf8(bytes).size() > 4 * size) std::abort();
  const std::string encoded = tavio::Utf8ToGb18030(bytes);
  if (encoded.size() > 4 * size) std::abort();
  // Text that comes back whole was valid UTF-8; valid UTF-8 without any "?"
  // in what was written comes back whole.
  const auto decoded = tavio::Gb18030ToUtf8(encoded);
  if (decoded == bytes && !tavio::IsValidUtf8(bytes)) std::abort();
  if (tavio::IsValidUtf8(bytes) && encoded.find('?') == std::string::npos && decoded != bytes) std::abort();
  return 0;
}
