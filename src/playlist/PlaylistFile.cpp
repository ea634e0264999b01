#include "playlist/PlaylistFile.h"

#include <optional>

#include "base/TextCodec.h"

namespace tavio {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFieldSeparator = '|';

// Splits at every occurrence of separator; n separators give n + 1 pieces.
template <typename Separator>
std::vector<std::string_view> SplitAll(std::string_view text, Separator separator, std::size_t separatorLength) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    pieces.push_back(text.substr(start, at - start));
    start = at + separatorLength;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

std::string DisplayField(std::string_view text) {
  std::string field;
  field.reserve(text.size());
  for (char c : text) {
    if (c == kFieldSeparator) {
      field += "\xEF\xBD\x9C";  // U+FF5C FULLWIDTH VERTICAL LINE
    } else if (c == '\r' || c == '\n') {
      field += ' ';
    } else {
      field += c;
    }
  }
  return field;
}

}  // namespace

PlaylistText ReadPlaylistText(std::string_view bytes) {
  PlaylistText read;
  const std::size_t nul = bytes.find('\0');
  read.whole = nul == std::string_view::npos;
  bytes = bytes.substr(0, nul);
  for (std::string_view line : SplitAll(bytes, kLineEnd, kLineEnd.size())) {
    if (line.empty()) continue;
    // Decoded before splitting: a GB18030 trail byte may be 0x7C, the code of "|".
    std::optional<std::string> text = Gb18030ToUtf8(line);
    if (!text) {
      read.whole = false;
      text = Latin1ToUtf8(line);
    }
    const auto fields = SplitAll(std::string_view(*text), kFieldSeparator, 1);
    if (fields.size() != 3) {
      read.whole = false;
      continue;
    }
    read.entries.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
  }
  return read;
}

std::vector<PlaylistEntry> ParsePlaylist(std::string_view bytes) { return ReadPlaylistText(bytes).entries; }

std::string SerializePlaylist(std::span<const PlaylistEntry> entries) {
  std::string text;
  for (const PlaylistEntry& entry : entries) {
    text += DisplayField(entry.title);
    text += kFieldSeparator;
    text += DisplayField(entry.time);
    text += kFieldSeparator;
    text += entry.path;
    text += kLineEnd;
  }
  return Utf8ToGb18030(text);
}

bool PlaylistCanHoldPath(std::string_view path) {
  if (path.find_first_of(std::string_view("|\r\n\0", 4)) != std::string_view::npos) return false;
  // Written and read back as the file will be: what the converter cannot
  // write comes back as "?", and bytes that are not UTF-8 never come back.
  return Gb18030ToUtf8(Utf8ToGb18030(path)) == path;
}

}  // namespace tavio
