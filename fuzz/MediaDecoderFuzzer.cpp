// Feeds arbitrary bytes to the engine's own parsing (the MPEG audio sniffer)
// and through the whole decoding path of a memory stream: open, decode,
// convert, seek.

#include <cstddef>
#include <cstdint>
#include <string>

#include "playback/MediaDecoder.h"
#include "playback/MpegAudioSniffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  av_log_set_level(AV_LOG_QUIET);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  tavio::FindMpegAudioStart([&](std::uint64_t offset, std::size_t count) {
    return offset < bytes.size() ? bytes.substr(offset, count) : std::string();
  });
  auto decoder = tavio::MediaDecoder::Open({tavio::MediaSource::Kind::Memory, {}, bytes});
  if (!decoder) return 0;
  tavio::DecodedChunk chunk;
  for (int i = 0; i < 64 && decoder->Decode(chunk); ++i) {
  }
  if (decoder->Seek(decoder->sampleRate() / 10)) {
    for (int i = 0; i < 8 && decoder->Decode(chunk); ++i) {
    }
  }
  return 0;
}
