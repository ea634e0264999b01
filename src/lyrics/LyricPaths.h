#pragma once
// The two file names under which a song's lyrics are looked for: beside the
// song, and in the run directory's "Lrc" folder under the song's title.

#include <filesystem>
#include <string>
#include <string_view>

#include "base/RunDirectory.h"
#include "base/SafeFileName.h"

namespace tavio {

// The song's path with the extension of its file name replaced by ".lrc"
// ("/music/a.b/song.mp3" gives "/music/a.b/song.lrc"); a file name without
// an extension gets ".lrc" appended.
std::string BesideLyricsPath(std::string_view entryPath);

// "Lrc/<title>.lrc" below the run directory. The title is made one safe file
// name first (SafeFileNameStem), so no title can lead outside "Lrc".
std::filesystem::path FolderLyricsPath(const RunDirectory& runDirectory, std::string_view title);

}  // namespace tavio
