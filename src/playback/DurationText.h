#pragma once
// The duration text of a playlist entry, as FormatDuration writes it.

#include <string>

namespace tavio {

class PlaybackEngine;

// Opens path through the engine only to learn its length (no audio is
// decoded), truncates it to whole seconds and formats it. A path that cannot
// be opened has length -1, which truncates to 0 seconds: "00:00".
std::string DurationText(PlaybackEngine& engine, const std::string& path);

}  // namespace tavio
