/*
 * Classifies a dropped path by the extension of its file-name part, using the EntryNames helpers.
 * Lyrics are checked first, then the picture list, then the song formats. Anything else is Other,
 * including a name with no extension.
 */
#include "playlist/DroppedFileKind.h"

#include <algorithm>
#include <array>

#include "playlist/EntryNames.h"
#include "tags/SongFormats.h"

namespace tavio {
namespace {

constexpr std::array<std::string_view, 4> kPictureExtensions = {"jpg", "bmp", "gif", "png"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

DroppedFileKind ClassifyDroppedFile(std::string_view path) {
  const std::string_view extension = ExtensionOf(FileNamePart(path));
  // A name with no dot, or one ending in a dot such as "cover.", gives an empty extension here.
  if (extension.empty()) return DroppedFileKind::Other;
  if (extension == "lrc") return DroppedFileKind::Lyrics;
  if (Contains(kPictureExtensions, extension)) return DroppedFileKind::Picture;
  if (IsSongExtension(extension)) return DroppedFileKind::Audio;
  return DroppedFileKind::Other;
}

}  // namespace tavio
