#pragma once
// The ID3v2 tag at the start of an MP3 file, versions 2.2, 2.3 and 2.4.

#include <filesystem>

#include "tags/SongFile.h"
#include "tags/TagInfo.h"

namespace tavio {

// Copies the frames the player knows (title, artist, album, comment, track,
// year, composer, encoder, copyright, web address, genre, lyrics, the
// attached picture and the ReplayGain values of TXXX frames) into info; the last of repeated frames wins. Returns true
// when the file begins with "ID3", false when it does not or cannot be read.
// The record is not cleared first: only fields of frames found change.
bool ReadId3v2(const SongFile& file, TagInfo& info);
bool ReadId3v2(const std::filesystem::path& path, TagInfo& info);

}  // namespace tavio
