/*
 * Maps each artist to an MD5-named .pic file in one folder and reads it back with the same byte
 * cap as a download. After each store it prunes the folder's .pic files, oldest first, down to
 * kMaxTotalBytes.
 */
#include "lyrics/ArtistPictureCache.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "base/FileIo.h"
#include "base/Md5.h"
#include "lyrics/ArtistPicture.h"

namespace tavio {

ArtistPictureCache ArtistPictureCache::InRunDirectory(const RunDirectory& runDirectory) {
  return ArtistPictureCache(runDirectory.Resolve("\\Bin\\Cache\\Artists"));
}

std::filesystem::path ArtistPictureCache::FileOf(std::string_view artist) const {
  return folder_ / (Md5Hex(artist) + ".pic");
}

std::optional<std::string> ArtistPictureCache::Load(std::string_view artist) const {
  if (artist.empty()) return std::nullopt;
  std::optional<std::string> picture = ReadWholeFile(FileOf(artist), kMaxArtistPictureBytes);
  // An empty file reads as no picture, the same as a missing one.
  if (picture && picture->empty()) return std::nullopt;
  return picture;
}

bool ArtistPictureCache::Store(std::string_view artist, std::string_view picture) const {
  if (artist.empty() || picture.empty() || picture.size() > kMaxArtistPictureBytes) return false;
  std::error_code error;
  // The folder's creation is left to show in the write that follows, which fails without it.
  std::filesystem::create_directories(folder_, error);
  if (!WriteFileAtomically(FileOf(artist), picture)) return false;
  RemoveOldestBeyondCap();
  return true;
}

void ArtistPictureCache::RemoveOldestBeyondCap() const {
  struct Kept {
    std::filesystem::path path;
    std::filesystem::file_time_type written;
    std::uintmax_t size;
  };
  std::vector<Kept> files;
  std::uintmax_t total = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    // Only regular .pic files count toward the cap; a file whose size cannot be read is left out.
    if (!entry.is_regular_file(error) || entry.path().extension() != ".pic") continue;
    const std::uintmax_t size = entry.file_size(error);
    if (error) continue;
    files.push_back({entry.path(), entry.last_write_time(error), size});
    total += size;
  }
  // Newest first; the files beyond the cap from the end go.
  std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.written > b.written; });
  // The newest file is never removed. Example: five 8 MiB files make 40 MiB; the oldest goes, and
  // the 32 MiB left is not above the cap.
  while (total > kMaxTotalBytes && files.size() > 1) {
    std::filesystem::remove(files.back().path, error);
    total -= files.back().size;
    files.pop_back();
  }
}

}  // namespace tavio
