#pragma once
// The peer of the benchmark: TagLib reading the fields the player reads.

#include <cstddef>
#include <string>

namespace tavio::bench {

// Reads the tag fields, the lyrics, the picture and the average audio
// properties of an MP3 file; returns a checksum of what it read so the
// work cannot be optimised away.
std::size_t ReadWithTagLib(const std::string& path);

}  // namespace tavio::bench
