/*
 * Holds the table of song extensions with the reader kind for each, and looks extensions up in it
 * by a linear, case-sensitive search. SongKindOf first applies a rule on the last three characters
 * of the whole path. Failing that, it takes the file name's extension, lowers it to ASCII lower
 * case and searches the table.
 */
#include "tags/SongFormats.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/TextCodec.h"

namespace tavio {
namespace {

// The first six keep the order in which folders were always scanned.
constexpr std::array kFormats = {
    SongFormat{"mp3", SongKind::Mp3},        SongFormat{"wma", SongKind::Wma},
    SongFormat{"ape", SongKind::Ape},        SongFormat{"flac", SongKind::Flac},
    SongFormat{"aac", SongKind::Mp3},        SongFormat{"m4a", SongKind::Mp4},
    SongFormat{"mp2", SongKind::Mp3},        SongFormat{"mp1", SongKind::Mp3},
    SongFormat{"mpa", SongKind::Mp3},        SongFormat{"ogg", SongKind::Ogg},
    SongFormat{"oga", SongKind::Ogg},        SongFormat{"opus", SongKind::Opus},
    SongFormat{"spx", SongKind::Ogg},        SongFormat{"m4b", SongKind::Mp4},
    SongFormat{"mp4", SongKind::Mp4},        SongFormat{"wav", SongKind::Wav},
    SongFormat{"aiff", SongKind::Aiff},      SongFormat{"aif", SongKind::Aiff},
    SongFormat{"wv", SongKind::WavPack},     SongFormat{"mpc", SongKind::Musepack},
    SongFormat{"tta", SongKind::TrueAudio},  SongFormat{"asf", SongKind::Wma},
    SongFormat{"ac3", SongKind::Other},
};

// The comparison is exact, so "MP3" is not found. Callers must pass lower-case text.
const SongFormat* FindFormat(std::string_view extension) {
  const auto found = std::find_if(kFormats.begin(), kFormats.end(),
                                  [&](const SongFormat& format) { return format.extension == extension; });
  return found == kFormats.end() ? nullptr : &*found;
}

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const SongFormat> SongFormats() { return kFormats; }

bool IsSongExtension(std::string_view extension) { return FindFormat(extension) != nullptr; }

SongKind SongKindOf(const std::filesystem::path& path) {
  const std::string& text = path.native();
  // The rule looks at the last three characters of the full path, not at an extension, so a name
  // such as "remp3" with no dot is Mp3. A path shorter than three characters is taken whole.
  const std::string lastThree = ToLowerAscii(std::string_view(text).substr(text.size() < 3 ? 0 : text.size() - 3));
  if (lastThree == "wma") return SongKind::Wma;
  if (lastThree == "ape") return SongKind::Ape;
  if (lastThree == "mp3") return SongKind::Mp3;
  const std::string name = path.filename().native();
  const std::size_t dot = name.rfind('.');
  // A name with no dot, or with its only dot at the start as in ".flac", has no extension and
  // gives Other.
  if (dot == std::string::npos || dot == 0) return SongKind::Other;
  // Only the text after the last dot of the file name is lowered, so "Song.FLAC" finds "flac" and
  // gives Flac.
  const SongFormat* format = FindFormat(ToLowerAscii(std::string_view(name).substr(dot + 1)));
  return format ? format->kind : SongKind::Other;
}

}  // namespace tavio
