#pragma once
// Play times as the player shows them: whole seconds as minutes and seconds,
// each part at least two digits ("03:45"), no hours ("100:00" for 6000 s).
// Used by the playlists' time column, the time labels and the tag readers.

#include <cstdint>
#include <string>

namespace tavio {

// 225 -> "03:45"; negative times read as 0.
std::string FormatDuration(std::int64_t seconds);

// A play time computed in floating point, cut to whole seconds; negative,
// NaN and absurdly large times (from broken headers) are clamped.
std::int64_t WholeSeconds(double seconds);

}  // namespace tavio
