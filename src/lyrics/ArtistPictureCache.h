#pragma once
// Artist pictures kept on disk, one file per artist, so a song played again
// shows its artist's picture without the network. The file name is the MD5
// of the artist's name, so no name can lead outside the folder. The folder
// keeps at most kMaxTotalBytes: storing a picture removes the oldest ones
// beyond that. Plain files written atomically: any thread may use a cache.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/RunDirectory.h"

namespace tavio {

class ArtistPictureCache {
 public:
  static constexpr std::uintmax_t kMaxTotalBytes = std::uintmax_t{32} << 20;

  explicit ArtistPictureCache(std::filesystem::path folder) : folder_(std::move(folder)) {}
  // The run directory's "Bin/Cache/Artists" folder.
  static ArtistPictureCache InRunDirectory(const RunDirectory& runDirectory);

  std::optional<std::string> Load(std::string_view artist) const;
  // False when the artist is empty, the picture empty or larger than the
  // largest picture fetched, or the write failed.
  bool Store(std::string_view artist, std::string_view picture) const;

  std::filesystem::path FileOf(std::string_view artist) const;

 private:
  void RemoveOldestBeyondCap() const;

  std::filesystem::path folder_;
};

}  // namespace tavio
