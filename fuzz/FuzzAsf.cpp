/*
 * Reads each fuzz input as a song file with the ASF tag reader, then passes the tags to the shared
 * text check.
 */
#include "TagFuzzSupport.h"
#include "tags/AsfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavio::SongFile song = tavio::fuzz::SongFromInput(data, size);
  tavio::TagInfo info;
  tavio::ReadAsf(song, info);
  tavio::fuzz::CheckTexts(info);
  return 0;
}
