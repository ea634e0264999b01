#pragma once
// The song information of one audio file, as the tag and stream readers fill
// it. Every text is UTF-8; an absent value is the empty text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/DurationFormat.h"
#include "tags/ReplayGainInfo.h"

namespace tavio {

struct TagInfo {
  std::string Artist;
  std::string Title;
  std::string Album;
  std::string Copyright;
  std::string Comment;
  std::string Track;     // track number as text
  std::string Encoding;  // encoder, codec or format text
  std::string Genre;
  std::string Lyrics;  // lyrics embedded in the tag
  std::string Year;
  std::string Url;
  std::string Composer;
  std::string Version;
  std::string BitRate;
  std::string SampleRate;
  std::string ChannelMode;
  std::string Description;  // no reader fills it
  std::string Duration;     // play time as FormatDuration gives it
  std::vector<std::byte> Picture;  // bytes of an embedded picture
  ReplayGainInfo ReplayGain;      // loudness values for volume normalisation

  void Clear() { *this = TagInfo{}; }
};

}  // namespace tavio
