#pragma once
// Where the audio of a file lies between its tags: the size of an ID3v2 tag at
// the start and of an ID3v1 block at the end.

#include <cstdint>
#include <filesystem>

#include "tags/SongFile.h"

namespace tavio {

// Bytes an ID3v2 tag at the start of the file occupies: its syncsafe size plus
// the 10-byte header (a footer is not counted); 0 without a complete "ID3" header.
std::uint32_t Id3v2TagSize(const SongFile& file);
std::uint32_t Id3v2TagSize(const std::filesystem::path& path);

// 128 when the file ends with an ID3v1 block ("TAG" 128 bytes before its end), else 0.
std::uint32_t Id3v1TagSize(const SongFile& file);
std::uint32_t Id3v1TagSize(const std::filesystem::path& path);

}  // namespace tavio
