#include "lyrics/LyricPaths.h"

namespace tavio {

std::string BesideLyricsPath(std::string_view entryPath) {
  const std::size_t nameStart = entryPath.find_last_of('/') + 1;  // npos + 1 == 0
  const std::size_t dot = entryPath.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
  return std::string(hasExtension ? entryPath.substr(0, dot) : entryPath) + ".lrc";
}

std::filesystem::path FolderLyricsPath(const RunDirectory& runDirectory, std::string_view title) {
  // With separators gone and ".lrc" appended, the name can never be "." or "..".
  return runDirectory.Resolve("\\Lrc\\" + SafeFileNameStem(title) + ".lrc");
}

}  // namespace tavio
