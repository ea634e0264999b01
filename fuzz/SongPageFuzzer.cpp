// Song pages of the web music site, however broken.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/WebText.h"
#include "online/SongPage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tavio::WebSong song = tavio::ParseSongPage(tavio::DecodeUtf8(bytes));
  if (!song.AudioUrl.ends_with(".mp3")) std::abort();
  return 0;
}
