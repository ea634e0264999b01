#pragma once
// Which readers fill a song's TagInfo, chosen by the file's extension.

#include <filesystem>

#include "tags/SongFile.h"
#include "tags/SongFormats.h"
#include "tags/TagInfo.h"

namespace tavio {

// Shown where a song's artist would be when its tags name none.
inline constexpr const char* kNoArtistText = "我的Tavio我有趣";

// Runs the readers of the kind on an open file, as ReadTagsForFile does.
bool ReadTagsForSong(const SongFile& file, SongKind kind, TagInfo& info);

// By the kind SongKindOf gives the path:
//  Wma: the ASF header;
//  Ape: the Monkey's Audio header and APEv2 tag;
//  Mp3: APEv2 (which clears the record), then ID3v2, falling back to ID3v1;
//       ID3v1 again while the title is empty (filling only what it has);
//       then the MPEG stream information;
//  the others: their tags and stream information through the tag library,
//       false for a file that is not valid in its format.
// Returns false for Other and for a file that cannot be read (a missing file
// leaves info untouched).
bool ReadTagsForFile(const std::filesystem::path& path, TagInfo& info);

}  // namespace tavio
