#pragma once
// Finding a song's lyrics when it starts.

#include <string>
#include <string_view>

#include "base/RunDirectory.h"

namespace tavio {

// The bytes of the song's lyrics: the file beside the song (BesideLyricsPath)
// when it can be read, else the one under its title in the lyrics folder
// (FolderLyricsPath); empty when neither can. A file above kMaxLyricFileBytes
// counts as unreadable. songFile is the local file's
// path, or empty for a stream address: an address must not name files here.
std::string ReadSongLyrics(const RunDirectory& runDirectory, std::string_view songFile, std::string_view title);

// Saves lyrics text (UTF-8) as the song's file in the lyrics folder
// (FolderLyricsPath), in GB18030, written atomically; the folder is created
// when missing. False, writing nothing, for an empty title or a failed write.
bool SaveFolderLyrics(const RunDirectory& runDirectory, std::string_view title, std::string_view text);

}  // namespace tavio
