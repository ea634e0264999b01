#include "playback/MediaSource.h"

#include <algorithm>

#include "base/TextCodec.h"

namespace tavio {

bool IsStreamAddress(const std::string& url) {
  const std::string lower = ToLowerAscii(url);
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (lower.size() > scheme.size() && lower.starts_with(scheme)) {
      // Control characters would let an address smuggle header lines.
      return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    }
  }
  return false;
}

}  // namespace tavio
