#pragma once
// Song information and stream description from the header of a Windows Media
// Audio (ASF) file.

#include <filesystem>

#include "tags/SongFile.h"
#include "tags/TagInfo.h"

namespace tavio {

// Clears info, then fills it from the content description, the extended
// content description, the codec list and the file properties of the ASF
// header. Returns true when the file begins with an ASF header object; for a
// missing file false with info untouched, otherwise false with info cleared.
bool ReadAsf(const SongFile& file, TagInfo& info);
bool ReadAsf(const std::filesystem::path& path, TagInfo& info);

}  // namespace tavio
