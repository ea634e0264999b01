#pragma once
// Which readers fill a song's TagInfo, chosen by the file's extension.

#include <filesystem>

#include "tags/SongFile.h"
#include "tags/TagInfo.h"

namespace tavio {

// Shown where a song's artist would be when its tags name none.
inline constexpr const char* kNoArtistText = "我的Tavio我有趣";

enum class SongKind { Other, Wma, Ape, Mp3 };

// The kind of song by the last three characters of the path, in any case.
SongKind SongKindOf(const std::filesystem::path& path);

// Runs the readers of the kind on an open file, as ReadTagsForFile does.
bool ReadTagsForSong(const SongFile& file, SongKind kind, TagInfo& info);

// By the last three characters of the path, in any case:
//  "wma": the ASF header;
//  "ape": the Monkey's Audio header and APEv2 tag;
//  "mp3": APEv2 (which clears the record), then ID3v2, falling back to ID3v1;
//         ID3v1 again while the title is empty (filling only what it has);
//         then the MPEG stream information.
// Returns false for any other ending and for a file that cannot be read
// (a missing file leaves info untouched).
bool ReadTagsForFile(const std::filesystem::path& path, TagInfo& info);

}  // namespace tavio
