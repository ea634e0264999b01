#pragma once
// The ID3v1 block in the last 128 bytes of an MP3 file.

#include <filesystem>
#include <string_view>

#include "tags/SongFile.h"
#include "tags/TagInfo.h"

namespace tavio {

enum class Id3v1Merge {
  Overwrite,      // every field of the block replaces the record's, even when empty
  KeepWhenEmpty,  // an empty field (or no track number) keeps what another tag gave
};

// Copies title, artist, album, year, comment, track and (for a known genre
// number) genre into info. Returns false, changing nothing, when the file has
// no ID3v1 block or cannot be read. The record is not cleared first.
bool ReadId3v1(const SongFile& file, TagInfo& info, Id3v1Merge merge = Id3v1Merge::Overwrite);
bool ReadId3v1(const std::filesystem::path& path, TagInfo& info);

// The name of an ID3v1 genre number, or empty beyond the 148 known ones.
std::string_view Id3v1GenreName(unsigned number);

}  // namespace tavio
