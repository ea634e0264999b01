/*
 * Reads and saves a song's lyrics file: reading tries the file beside the song, skipped for an
 * empty songFile, then the one named after the title in the lyrics folder, and saving writes only
 * into that folder.
 */
#include "lyrics/SongLyrics.h"

#include <system_error>

#include "base/FileIo.h"
#include "lyrics/LrcParser.h"
#include "base/TextCodec.h"
#include "lyrics/LyricPaths.h"

namespace tavio {

std::string ReadSongLyrics(const RunDirectory& runDirectory, std::string_view songFile, std::string_view title) {
  if (!songFile.empty()) {
    if (std::optional<std::string> beside = ReadWholeFile(BesideLyricsPath(songFile), kMaxLyricFileBytes))
      return *std::move(beside);
  }
  return ReadWholeFile(FolderLyricsPath(runDirectory, title), kMaxLyricFileBytes).value_or(std::string());
}

bool SaveFolderLyrics(const RunDirectory& runDirectory, std::string_view title, std::string_view text) {
  if (title.empty()) return false;
  const std::filesystem::path path = FolderLyricsPath(runDirectory, title);
  std::error_code error;
  // The error-code overload keeps this call from throwing on a folder it cannot create.
  std::filesystem::create_directories(path.parent_path(), error);
  return WriteFileAtomically(path, Utf8ToGb18030(text));
}

}  // namespace tavio
