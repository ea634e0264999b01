#pragma once
// The duration text of a playlist entry: whole seconds as minutes and
// seconds, each at least two digits ("03:45", "100:00"), no hours.

#include <cstdint>
#include <string>

namespace tavio {

class PlaybackEngine;

// m:ss of whole seconds, e.g. 225 -> "03:45". Negative counts as 0.
std::string MinutesSecondsText(std::int64_t seconds);

// Opens path through the engine only to learn its length (no audio is
// decoded), truncates it to whole seconds and formats it. A path that cannot
// be opened has length -1, which truncates to 0 seconds: "00:00".
std::string DurationText(PlaybackEngine& engine, const std::string& path);

}  // namespace tavio
