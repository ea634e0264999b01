#pragma once
// Shared by the tag fuzz targets: the input as an in-memory song, and the
// promise every reader makes about what it hands back.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/TextCodec.h"
#include "tags/SongFile.h"
#include "tags/TagInfo.h"

namespace tavio::fuzz {

inline SongFile SongFromInput(const std::uint8_t* data, std::size_t size) {
  return SongFile::FromBytes(std::string(reinterpret_cast<const char*>(data), size));
}

// Every text a reader stores is UTF-8, whatever bytes it was given.
inline void CheckTexts(const TagInfo& info) {
  for (const std::string* text : {&info.Artist, &info.Title, &info.Album, &info.Copyright, &info.Comment, &info.Track,
                                  &info.Encoding, &info.Genre, &info.Lyrics, &info.Year, &info.Url, &info.Composer,
                                  &info.Version, &info.BitRate, &info.SampleRate, &info.ChannelMode,
                                  &info.Description, &info.Duration}) {
    if (!IsValidUtf8(*text)) std::abort();
  }
}

}  // namespace tavio::fuzz
