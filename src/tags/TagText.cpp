/*
 * Text steps the tag readers apply to raw tag bytes: cutting at a zero terminator, choosing
 * between UTF-8 and local text, and trimming padding.
 */
#include "tags/TagText.h"

#include "base/TextCodec.h"

namespace tavio {

std::string_view UpToFirstZero(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

std::string Utf8OrLocalText(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : LocalTextToUtf8(bytes);
}

std::string TrimAsciiAndIdeographicSpaces(std::string_view text) {
  constexpr std::string_view kIdeographicSpace = "\u3000";
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (std::string_view blank : {std::string_view(" "), kIdeographicSpace}) {
      if (text.starts_with(blank)) text.remove_prefix(blank.size()), trimmed = true;
      if (text.ends_with(blank)) text.remove_suffix(blank.size()), trimmed = true;
    }
  }
  return std::string(text);
}

}  // namespace tavio
