/*
 * Produces a playlist entry's duration text. An MP3 header that states its frame count answers
 * directly; otherwise the engine opens a stream only to read its length, converts bytes to seconds
 * and frees it.
 */
#include "playback/DurationText.h"

#include "base/DurationFormat.h"
#include "playback/MpegHeaderLength.h"
#include "playback/PlaybackEngine.h"

namespace tavio {
namespace {

// The stream's length as duration text; the stream is freed.
std::string StreamLengthText(PlaybackEngine& engine, StreamHandle stream) {
  const double seconds = engine.BytesToSeconds(stream, engine.GetLength(stream));
  engine.FreeStream(stream);
  return FormatDuration(WholeSeconds(seconds));
}

}  // namespace

std::string DurationText(PlaybackEngine& engine, const std::string& path) {
  if (const auto length = ReadMpegHeaderLength(path)) {
    // For example, 441000 frames at 44100 Hz give 10.0 s, which is truncated to whole seconds
    // before formatting.
    return FormatDuration(WholeSeconds(static_cast<double>(length->frames) / length->sampleRate));
  }
  return EngineDurationText(engine, path);
}

std::string EngineDurationText(PlaybackEngine& engine, const std::string& path) {
  return StreamLengthText(engine, engine.CreateStream(path));
}

std::string AddressDurationText(PlaybackEngine& engine, const std::string& address) {
  return StreamLengthText(engine, engine.CreateStream({}, {}, address));
}

}  // namespace tavio
