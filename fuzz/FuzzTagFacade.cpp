// The first byte picks the kind of song; the rest is the file.
#include "TagFuzzSupport.h"
#include "tags/TagFacade.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr tavio::SongKind kKinds[] = {tavio::SongKind::Mp3, tavio::SongKind::Wma, tavio::SongKind::Ape};
  tavio::SongKind kind = kKinds[data[0] % 3];
  tavio::SongFile song = tavio::fuzz::SongFromInput(data + 1, size - 1);
  tavio::TagInfo info;
  tavio::ReadTagsForSong(song, kind, info);
  tavio::fuzz::CheckTexts(info);
  return 0;
}
