#pragma once
// Play times as the player shows them: whole seconds as minutes and seconds,
// each part at least two digits ("03:45"), no hours ("100:00" for 6000 s).
// Used by the playlists' time column, the time labels and the tag readers;
// the lyric lookups read the list's time back.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavio {

// 225 -> "03:45"; negative times read as 0.
std::string FormatDuration(std::int64_t seconds);

// FormatDuration's text read back: "MM:SS" with one to six minute digits
// and two second digits below 60; 0 for any other text.
std::int64_t ParseDuration(std::string_view text);

// A play time computed in floating point, cut to whole seconds; negative,
// NaN and absurdly large times (from broken headers) are clamped.
std::int64_t WholeSeconds(double seconds);

}  // namespace tavio
