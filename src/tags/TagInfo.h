#pragma once
// The song information of one audio file, as the tag and stream readers fill
// it. Every text is UTF-8; an absent value is the empty text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

  void Clear() { *this = TagInfo{}; }
};

// Whole seconds as minutes and seconds with two-digit parts ("03:45"); there
// are no hours, so 6000 s is "100:00". Negative times read as 0.
std::string FormatDuration(std::int64_t seconds);

// A play time computed in floating point, cut to whole seconds; negative,
// NaN and absurdly large times (from broken headers) are clamped.
std::int64_t WholeSeconds(double seconds);

}  // namespace tavio
