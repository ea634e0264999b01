// The formats read through the tag library: the first byte picks the kind,
// the rest is the file.
#include "TagFuzzSupport.h"
#include "tags/TagFacade.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  using tavio::SongKind;
  constexpr SongKind kKinds[] = {SongKind::Flac, SongKind::Ogg,     SongKind::Opus,     SongKind::Mp4,
                                 SongKind::Wav,  SongKind::Aiff,    SongKind::WavPack,  SongKind::Musepack,
                                 SongKind::TrueAudio};
  const SongKind kind = kKinds[data[0] % std::size(kKinds)];
  tavio::SongFile song = tavio::fuzz::SongFromInput(data + 1, size - 1);
  tavio::TagInfo info;
  tavio::ReadTagsForSong(song, kind, info);
  tavio::fuzz::CheckTexts(info);
  return 0;
}
