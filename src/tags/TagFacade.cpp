#include "tags/TagFacade.h"

#include "base/TextCodec.h"
#include "tags/ApeReader.h"
#include "tags/AsfReader.h"
#include "tags/Id3v1Reader.h"
#include "tags/Id3v2Reader.h"
#include "tags/MpegStreamInfo.h"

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

}  // namespace

SongKind SongKindOf(const std::filesystem::path& path) {
  const std::string& text = path.native();
  std::string ending = ToLowerAscii(std::string_view(text).substr(text.size() < 3 ? 0 : text.size() - 3));
  if (ending == "wma") return SongKind::Wma;
  if (ending == "ape") return SongKind::Ape;
  if (ending == "mp3") return SongKind::Mp3;
  return SongKind::Other;
}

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
    case SongKind::Other:
      break;
  }
  return false;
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
