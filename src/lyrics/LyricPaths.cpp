#include "lyrics/LyricPaths.h"

namespace tavio {
namespace {
constexpr std::size_t kMaxStemBytes = 240;  // leaves room for ".lrc" and the like
}

std::string BesideLyricsPath(std::string_view entryPath) {
  const std::size_t nameStart = entryPath.find_last_of('/') + 1;  // npos + 1 == 0
  const std::size_t dot = entryPath.rfind('.');
  const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
  return std::string(hasExtension ? entryPath.substr(0, dot) : entryPath) + ".lrc";
}

std::string SafeFileNameStem(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  if (text.size() > kMaxStemBytes) {
    std::size_t cut = kMaxStemBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    text = text.substr(0, cut);
  }
  std::string stem(text);
  for (char& c : stem) {
    if (c == '/' || c == '\\') c = '_';
  }
  return stem;
}

std::filesystem::path FolderLyricsPath(const RunDirectory& runDirectory, std::string_view title) {
  // With separators gone and ".lrc" appended, the name can never be "." or "..".
  return runDirectory.Resolve("\\Lrc\\" + SafeFileNameStem(title) + ".lrc");
}

}  // namespace tavio
