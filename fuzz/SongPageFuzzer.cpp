// Song pages of the web music site, however broken: the audio address ends
// in ".mp3", and the names come out bounded and on one line.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/ShownText.h"
#include "net/WebText.h"
#include "online/SongPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tavio::WebSong song = tavio::ParseSongPage(tavio::DecodeUtf8(bytes));
  if (!song.AudioUrl.ends_with(".mp3")) std::abort();
  for (const std::string* name : {&song.Name, &song.Singer}) {
    if (tavio::ShownText(*name) != *name) std::abort();
  }
  if (tavio::IsPlayableAudioAddress(song.AudioUrl) && song.AudioUrl.size() > tavio::kMaxAddressLength) std::abort();
  return 0;
}
