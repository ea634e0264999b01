/*
 * Filters and cuts UTF-8 text in one pass, counting a character at each byte that is not a
 * continuation byte.
 */
#include "base/ShownText.h"

#include <algorithm>

namespace tavio {
namespace {

bool ContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string ShownText(std::string_view utf8, std::size_t maxCharacters) {
  std::string shown;
  shown.reserve(std::min(utf8.size(), maxCharacters * 4));
  std::size_t characters = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    // U+0080 to U+009F, the C1 controls, are 0xC2 0x80 to 0xC2 0x9F.
    const bool c1Control = c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) <= 0x9F &&
                           ContinuationByte(static_cast<unsigned char>(utf8[i + 1]));
    if (c1Control) {
      ++i;
      continue;
    }
    if (c < 0x20 || c == 0x7F) {
      if (c != '\t' && c != '\r' && c != '\n') continue;
    }
    // The cut falls at the lead byte of character maxCharacters+1, so the last kept character's
    // continuation bytes are still copied. With a limit of 2, "aé b" gives "aé".
    if (!ContinuationByte(c) && characters++ == maxCharacters) break;
    shown.push_back(c < 0x20 ? ' ' : static_cast<char>(c));
  }
  return shown;
}

}  // namespace tavio
