#include "playlist/DroppedFileKind.h"

#include <algorithm>
#include <array>

#include "playlist/EntryNames.h"

namespace tavio {
namespace {

constexpr std::array<std::string_view, 24> kAudioExtensions = {
    "mp3", "mp2", "mp1", "mpa", "wma", "asf", "wav", "mid", "midi", "rmi", "m4a", "mp4",
    "aac", "ogg", "cd",  "cda", "flac", "tta", "ac3", "ofr", "spx", "mpc", "ape", "wv"};
constexpr std::array<std::string_view, 4> kPictureExtensions = {"jpg", "bmp", "gif", "png"};

template <std::size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

bool IsAudioExtension(std::string_view extension) { return Contains(kAudioExtensions, extension); }

DroppedFileKind ClassifyDroppedFile(std::string_view path) {
  const std::string_view extension = ExtensionOf(FileNamePart(path));
  if (extension.empty()) return DroppedFileKind::Other;
  if (extension == "lrc") return DroppedFileKind::Lyrics;
  if (Contains(kPictureExtensions, extension)) return DroppedFileKind::Picture;
  if (IsAudioExtension(extension)) return DroppedFileKind::Audio;
  return DroppedFileKind::Other;
}

}  // namespace tavio
