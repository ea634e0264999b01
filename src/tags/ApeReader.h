#pragma once
// The Monkey's Audio stream header and the APEv2 tag at the end of a file
// (in front of an ID3v1 block when there is one).

#include <filesystem>

#include "tags/SongFile.h"
#include "tags/TagInfo.h"

namespace tavio {

// Clears info, then fills play time, channels, sample rate, bits per sample
// (in BitRate) and Encoding from a Monkey's Audio header behind the ID3v2 tag,
// and the song fields, cover picture and ReplayGain values from an APEv2 tag. Returns true when
// an APEv2 footer was found. For a missing file it returns false and leaves
// info untouched; for an unreadable one, false with info cleared.
bool ReadApe(const SongFile& file, TagInfo& info);
bool ReadApe(const std::filesystem::path& path, TagInfo& info);

}  // namespace tavio
