#pragma once
// The audio files the player lists and plays, and which tag reader each takes.
// One table serves the folder scan, the file chooser, drops and the tags.

#include <filesystem>
#include <span>
#include <string_view>

namespace tavio {

// How a song's tags are read. Mp3, Wma and Ape have the player's own readers,
// which keep the text rules of the files they came from; the others are read
// through the tag library by their container.
enum class SongKind {
  Other,  // no tag reader: the song shows no information of its own
  Wma,
  Ape,
  Mp3,  // MPEG audio and raw AAC: APEv2, ID3v2 and ID3v1 tags
  Flac,
  Ogg,  // Vorbis, Opus, FLAC or Speex in Ogg, told apart by the first page
  Opus,
  Mp4,
  Wav,
  Aiff,
  WavPack,
  Musepack,
  TrueAudio,
};

struct SongFormat {
  std::string_view extension;  // lower case, without the dot
  SongKind kind;
};

// Every format the engine plays, in the order a folder scan looks for them.
std::span<const SongFormat> SongFormats();

// Whether a lower-case extension is one of SongFormats().
bool IsSongExtension(std::string_view extension);

// The kind by the path's name: paths ending in "mp3", "wma" or "ape" in any
// case are those kinds (the rule stored playlists were made with), any other
// by its extension in SongFormats(), in any case; Other when none fits.
SongKind SongKindOf(const std::filesystem::path& path);

}  // namespace tavio
