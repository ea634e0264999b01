#pragma once
// The text form of a playlist file: one entry a line, "Title|Time|Path",
// every line ending in CR LF, in the local code page (GB18030) without a
// byte-order mark. There is no escaping, so a line that does not split into
// exactly three fields is skipped when read.

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "playlist/PlaylistEntry.h"

namespace tavio {

// The two playlists' files below the run directory.
inline constexpr std::string_view kLocalPlaylistFile = "\\Bin\\config\\My Music.data";
inline constexpr std::string_view kOnlinePlaylistFile = "\\Bin\\config\\Music.data";

// The entries of a file's bytes, texts in UTF-8. The text ends at the first
// NUL byte. Each line is decoded on its own, so one damaged line cannot
// garble its neighbours: a line that is not GB18030 reads as ISO-8859-1.
struct PlaylistText {
  std::vector<PlaylistEntry> entries;
  // Whether the entries hold everything the bytes said: false after a NUL
  // byte, a non-empty line that is not three fields, or a line read as
  // ISO-8859-1, when writing the entries back would lose the user's bytes.
  bool whole = true;
};
PlaylistText ReadPlaylistText(std::string_view bytes);
// The same, an entry at a time as each line is read (its path in name, the
// folder empty; the views last for the call); returns whether the entries
// hold everything the bytes said.
bool ReadPlaylistLines(std::string_view bytes, const std::function<void(const PlaylistEntryView& entry)>& onEntry);
std::vector<PlaylistEntry> ParsePlaylist(std::string_view bytes);

// Whether the file can store path so that it reads back as the same path:
// paths are written unchanged, so a "|", a line break or a NUL would split
// the entry or end the file, and the path must read back from GB18030 as it
// was written (text that is not UTF-8, or holds a character the converter
// cannot write, does not).
bool PlaylistCanHoldPath(std::string_view path);

// The bytes of a playlist file. Title and time are display texts: a "|" in
// them becomes the full-width "｜" and line breaks become spaces, so that the
// entry reads back instead of being dropped with its whole line. Paths are
// written as they are.
std::string SerializePlaylist(std::span<const PlaylistEntry> entries);
// The same for count entries that entry(0) … entry(count − 1) give.
std::string SerializePlaylist(std::size_t count, const std::function<PlaylistEntryView(std::size_t index)>& entry);

}  // namespace tavio
