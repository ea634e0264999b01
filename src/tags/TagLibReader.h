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

#include "tags/SongFile.h"
#include "tags/SongFormats.h"
#include "tags/TagInfo.h"

namespace tavio {

// False, leaving info untouched, when the file is not a valid file of the
// kind (the tag library refuses it or finds no audio stream in it); true
// when it is, whether or not it carries tags.
bool ReadTagLibTags(const SongFile& file, SongKind kind, TagInfo& info);

}  // namespace tavio
