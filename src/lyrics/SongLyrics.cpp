#include "lyrics/SongLyrics.h"

#include "base/FileIo.h"
#include "lyrics/LyricPaths.h"

namespace tavio {

std::string ReadSongLyrics(const RunDirectory& runDirectory, std::string_view entryPath, std::string_view title) {
  if (std::optional<std::string> beside = ReadWholeFile(BesideLyricsPath(entryPath))) return *std::move(beside);
  return ReadWholeFile(FolderLyricsPath(runDirectory, title)).value_or(std::string());
}

}  // namespace tavio
