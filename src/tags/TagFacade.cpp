#include "tags/TagFacade.h"

#include "tags/ApeReader.h"
#include "tags/AsfReader.h"
#include "tags/Id3v1Reader.h"
#include "tags/Id3v2Reader.h"
#include "tags/MpegStreamInfo.h"
#include "tags/TagLibReader.h"

namespace tavio {
namespace {

void ReadMp3(const SongFile& file, TagInfo& info) {
  ReadApe(file, info);
  if (!ReadId3v2(file, info)) ReadId3v1(file, info);
  // An ID3v2 tag without a title: ID3v1 supplies what it has, without
  // erasing what the other tags gave with its empty fields.
  if (info.Title.empty()) ReadId3v1(file, info, Id3v1Merge::KeepWhenEmpty);
  ReadMpegStreamInfo(file, info);
}

// True Audio files are tagged with APEv2 as often as with ID3, and the tag
// library reads only ID3 there: what it leaves empty the APEv2 tag fills.
bool ReadTrueAudio(const SongFile& file, TagInfo& info) {
  if (!ReadTagLibTags(file, SongKind::TrueAudio, info)) return false;
  TagInfo ape;
  if (!ReadApe(file, ape)) return true;
  for (std::string TagInfo::*field : {&TagInfo::Artist, &TagInfo::Title, &TagInfo::Album, &TagInfo::Copyright,
                                      &TagInfo::Comment, &TagInfo::Track, &TagInfo::Genre, &TagInfo::Lyrics,
                                      &TagInfo::Year}) {
    if ((info.*field).empty()) info.*field = std::move(ape.*field);
  }
  if (info.Picture.empty()) info.Picture = std::move(ape.Picture);
  for (std::optional<double> ReplayGainInfo::*value : {&ReplayGainInfo::trackGain, &ReplayGainInfo::trackPeak,
                                                       &ReplayGainInfo::albumGain, &ReplayGainInfo::albumPeak}) {
    if (!(info.ReplayGain.*value)) info.ReplayGain.*value = ape.ReplayGain.*value;
  }
  return true;
}

}  // namespace

bool ReadTagsForSong(const SongFile& file, SongKind kind, TagInfo& info) {
  switch (kind) {
    case SongKind::Wma:
      return ReadAsf(file, info);
    case SongKind::Ape:
      ReadApe(file, info);
      return true;
    case SongKind::Mp3:
      ReadMp3(file, info);
      return true;
    case SongKind::TrueAudio:
      return ReadTrueAudio(file, info);
    case SongKind::Other:
      return false;
    default:
      return ReadTagLibTags(file, kind, info);
  }
}

bool ReadTagsForFile(const std::filesystem::path& path, TagInfo& info) {
  SongKind kind = SongKindOf(path);
  if (kind == SongKind::Other) return false;
  SongFile::OpenError error{};
  auto file = SongFile::Open(path, &error);
  if (!file) {
    if (error == SongFile::OpenError::Unreadable) info.Clear();
    return false;
  }
  return ReadTagsForSong(*file, kind, info);
}

}  // namespace tavio
