#pragma once
// The duration text of a playlist entry, as FormatDuration writes it.

#include <string>

namespace tavio {

class PlaybackEngine;

// The length of the file at path, truncated to whole seconds and formatted.
// An MP3 file whose header frame states its length is answered from those
// few bytes; anything else is opened through the engine only to learn its
// length (no audio is decoded). A path that cannot be opened has length -1,
// which truncates to 0 seconds: "00:00".
std::string DurationText(PlaybackEngine& engine, const std::string& path);

// The same, always through the engine.
std::string EngineDurationText(PlaybackEngine& engine, const std::string& path);

// The length of a network address, opened through the engine only to learn
// it; "00:00" when it cannot be opened. It waits on the network: call it on
// a worker.
std::string AddressDurationText(PlaybackEngine& engine, const std::string& address);

}  // namespace tavio
