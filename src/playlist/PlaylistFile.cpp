#include "playlist/PlaylistFile.h"

#include <algorithm>
#include <optional>

#include "base/TextCodec.h"

namespace tavio {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr char kFieldSeparator = '|';

// Splits a line's text at every "|".
const std::vector<std::string_view>& SplitFields(std::string_view text, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t start = 0;
  for (std::size_t at = text.find(kFieldSeparator); at != std::string_view::npos;
       at = text.find(kFieldSeparator, start)) {
    fields.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

// Calls onLine with each line that is not empty, lines ending in CR LF.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine onLine) {
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find(kLineEnd, start), text.size());
    const std::string_view line = text.substr(start, end - start);
    start = end + kLineEnd.size();
    if (!line.empty()) onLine(line);
  }
}

void AppendDisplayField(std::string& out, std::string_view text) {
  for (char c : text) {
    if (c == kFieldSeparator) {
      out += "\xEF\xBD\x9C";  // U+FF5C FULLWIDTH VERTICAL LINE
    } else if (c == '\r' || c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
}

}  // namespace

bool ReadPlaylistLines(std::string_view bytes, const std::function<void(const PlaylistEntryView& entry)>& onEntry) {
  const std::size_t nul = bytes.find('\0');
  bool whole = nul == std::string_view::npos;
  bytes = bytes.substr(0, nul);
  std::vector<std::string_view> fields;
  // Hands on the entry of a line's text; false when it is not three fields.
  const auto readLine = [&](std::string_view text) {
    if (SplitFields(text, fields).size() != 3) return false;
    onEntry({.title = fields[0], .time = fields[1], .folder = {}, .name = fields[2]});
    return true;
  };
  // Bytes that are GB18030 throughout decode in one pass, as each of their
  // lines would: CR LF never lies inside a character.
  if (const std::optional<std::string> text = Gb18030ToUtf8(bytes)) {
    ForEachLine(*text, [&](std::string_view line) { whole = readLine(line) && whole; });
    return whole;
  }
  ForEachLine(bytes, [&](std::string_view line) {
    // Decoded before splitting: a GB18030 trail byte may be 0x7C, the code of "|".
    std::optional<std::string> text = Gb18030ToUtf8(line);
    if (!text) {
      whole = false;
      text = Latin1ToUtf8(line);
    }
    whole = readLine(*text) && whole;
  });
  return whole;
}

PlaylistText ReadPlaylistText(std::string_view bytes) {
  PlaylistText read;
  read.whole = ReadPlaylistLines(bytes, [&read](const PlaylistEntryView& entry) {
    read.entries.push_back({std::string(entry.title), std::string(entry.time), std::string(entry.name)});
  });
  return read;
}

std::vector<PlaylistEntry> ParsePlaylist(std::string_view bytes) { return ReadPlaylistText(bytes).entries; }

std::string SerializePlaylist(std::size_t count, const std::function<PlaylistEntryView(std::size_t index)>& entry) {
  std::string text;
  for (std::size_t index = 0; index < count; ++index) {
    const PlaylistEntryView view = entry(index);
    AppendDisplayField(text, view.title);
    text += kFieldSeparator;
    AppendDisplayField(text, view.time);
    text += kFieldSeparator;
    text.append(view.folder).append(view.name);
    text += kLineEnd;
  }
  return Utf8ToGb18030(text);
}

std::string SerializePlaylist(std::span<const PlaylistEntry> entries) {
  return SerializePlaylist(entries.size(), [entries](std::size_t index) {
    const PlaylistEntry& entry = entries[index];
    return PlaylistEntryView{.title = entry.title, .time = entry.time, .folder = {}, .name = entry.path};
  });
}

bool PlaylistCanHoldPath(std::string_view path) {
  if (path.find_first_of(std::string_view("|\r\n\0", 4)) != std::string_view::npos) return false;
  // Written and read back as the file will be: what the converter cannot
  // write comes back as "?", and bytes that are not UTF-8 never come back.
  return Gb18030ToUtf8(Utf8ToGb18030(path)) == path;
}

}  // namespace tavio
