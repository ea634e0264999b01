#include "tags/Id3v1Reader.h"

#include <array>
#include <string>

#include "base/TextCodec.h"
#include "tags/TagText.h"

namespace tavio {
namespace {

// The genre numbers of ID3v1 with the names of the extended list, written as
// the player has always shown them (without blanks, "Psychadelic" and all).
constexpr std::array<std::string_view, 148> kGenres{
    "Blues", "ClassicRock", "Country", "Dance", "Disco", "Funk", "Grunge", "Hip-Hop", "Jazz", "Metal",
    "NewAge", "Oldies", "Other", "Pop", "R&B", "Rap", "Reggae", "Rock", "Techno", "Industrial",
    "Alternative", "Ska", "DeathMetal", "Pranks", "Soundtrack", "Euro-Techno", "Ambient", "Trip-Hop",
    "Vocal", "Jazz+Funk", "Fusion", "Trance", "Classical", "Instrumental", "Acid", "House", "Game",
    "SoundClip", "Gospel", "Noise", "AlternRock", "Bass", "Soul", "Punk", "Space", "Meditative",
    "InstrumentalPop", "InstrumentalRock", "Ethnic", "Gothic", "Darkwave", "Techno-Industrial", "Electronic",
    "Pop-Folk", "Eurodance", "Dream", "SouthernRock", "Comedy", "Cult", "Gangsta", "Top40", "ChristianRap",
    "Pop/Funk", "Jungle", "NativeAmerican", "Cabaret", "NewWave", "Psychadelic", "Rave", "Showtunes",
    "Trailer", "Lo-Fi", "Tribal", "AcidPunk", "AcidJazz", "Polka", "Retro", "Musical", "Rock&Roll",
    "HardRock", "Folk", "Folk-Rock", "NationalFolk", "Swing", "FastFusion", "Bebob", "Latin", "Revival",
    "Celtic", "Bluegrass", "Avantgarde", "GothicRock", "ProgessiveRock", "PsychedelicRock", "SymphonicRock",
    "SlowRock", "BigBand", "Chorus", "EasyListening", "Acoustic", "Humour", "Speech", "Chanson", "Opera",
    "ChamberMusic", "Sonata", "Symphony", "BootyBass", "Primus", "PornGroove", "Satire", "SlowJam", "Club",
    "Tango", "Samba", "Folklore", "Ballad", "PowerBallad", "RhythmicSoul", "Freestyle", "Duet", "PunkRock",
    "DrumSolo", "Acapella", "Euro-House", "DanceHall", "Goa", "Drum&Bass", "Club-House", "Hardcore",
    "Terror", "Indie", "BritPop", "Afro-Punk", "PolskPunk", "Beat", "ChristianGangstaRap", "HeavyMetal",
    "BlackMetal", "Crossover", "ContemporaryChristian", "ChristianRock", "Merengue", "Salsa", "TrashMetal",
    "Anime", "JPop", "Synthpop",
};

constexpr std::size_t kBlockBytes = 128;

// A text field: its bytes up to the first zero byte, blanks trimmed.
std::string TextField(std::string_view block, std::size_t offset, std::size_t length) {
  return TrimAsciiAndIdeographicSpaces(LocalTextToUtf8(UpToFirstZero(block.substr(offset, length))));
}

void Store(std::string& field, std::string value, Id3v1Merge merge) {
  if (merge == Id3v1Merge::Overwrite || !value.empty()) field = std::move(value);
}

}  // namespace

std::string_view Id3v1GenreName(unsigned number) { return number < kGenres.size() ? kGenres[number] : ""; }

bool ReadId3v1(const SongFile& file, TagInfo& info, Id3v1Merge merge) {
  if (file.size() < kBlockBytes) return false;
  std::string block = file.read(file.size() - kBlockBytes, kBlockBytes);
  if (block.size() < kBlockBytes || !block.starts_with("TAG")) return false;

  Store(info.Title, TextField(block, 3, 30), merge);
  Store(info.Artist, TextField(block, 33, 30), merge);
  Store(info.Album, TextField(block, 63, 30), merge);
  Store(info.Year, TextField(block, 93, 4), merge);
  // ID3v1.1 keeps a track number in the last byte of a 28-byte comment, behind
  // a zero byte. Without that zero byte the block is ID3v1.0: a 30-byte comment
  // and no track number.
  bool hasTrack = block[125] == '\0';
  Store(info.Comment, TextField(block, 97, hasTrack ? 28 : 30), merge);
  if (hasTrack) {
    unsigned track = static_cast<unsigned char>(block[126]);
    // Track 0 means "no track number" to ID3v1.1; it replaces only on a plain read.
    if (merge == Id3v1Merge::Overwrite || track != 0) info.Track = std::to_string(track);
  }
  if (std::string_view genre = Id3v1GenreName(static_cast<unsigned char>(block[127])); !genre.empty()) {
    info.Genre = genre;
  }
  return true;
}

bool ReadId3v1(const std::filesystem::path& path, TagInfo& info) {
  auto file = SongFile::Open(path);
  return file && ReadId3v1(*file, info);
}

}  // namespace tavio
