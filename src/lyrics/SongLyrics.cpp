#include "lyrics/SongLyrics.h"

#include "base/FileIo.h"
#include "lyrics/LrcParser.h"
#include "lyrics/LyricPaths.h"

namespace tavio {

std::string ReadSongLyrics(const RunDirectory& runDirectory, std::string_view songFile, std::string_view title) {
  if (!songFile.empty()) {
    if (std::optional<std::string> beside = ReadWholeFile(BesideLyricsPath(songFile), kMaxLyricFileBytes))
      return *std::move(beside);
  }
  return ReadWholeFile(FolderLyricsPath(runDirectory, title), kMaxLyricFileBytes).value_or(std::string());
}

}  // namespace tavio
