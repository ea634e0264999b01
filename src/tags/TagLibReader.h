#pragma once
// The tags and stream information of the formats without a reader of the
// player's own (FLAC, Ogg, Opus, MP4, WAV, AIFF, WavPack, Musepack, True
// Audio), read through TagLib into the same TagInfo.
//
// Texts come from the tag library's property names (TITLE, ARTIST, ALBUM,
// DATE, TRACKNUMBER, GENRE, COMMENT, COMPOSER, COPYRIGHT, URL and the lyric
// fields), several values of one field joined by " / ". The picture is the
// front cover, else the first one stored. ReplayGain values come from the
// properties too, from MP4 freeform items, and for Opus from R128 gains
// where ReplayGain gains are absent.
//
// Two builds provide ReadTagLibTags: TagLibReader.cpp (part of the tags
// library: TagLib linked in, for tavio-tool, the tests and the benchmarks)
// and ModuleTagLibReader.cpp (linked into the player only, where it takes the
// library's place: TagLib in the tags module, loaded when first needed, so
// the player can show its window before TagLib is loaded).

#include "tags/SongFile.h"
#include "tags/SongFormats.h"
#include "tags/TagInfo.h"

namespace tavio {

// False, leaving info untouched, when the file is not a valid file of the
// kind (the tag library refuses it or finds no audio stream in it); true
// when it is, whether or not it carries tags.
bool ReadTagLibTags(const SongFile& file, SongKind kind, TagInfo& info);

}  // namespace tavio
