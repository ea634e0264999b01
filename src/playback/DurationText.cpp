#include "playback/DurationText.h"

#include "base/DurationFormat.h"
#include "playback/MpegHeaderLength.h"
#include "playback/PlaybackEngine.h"

namespace tavio {

std::string DurationText(PlaybackEngine& engine, const std::string& path) {
  if (const auto length = ReadMpegHeaderLength(path)) {
    return FormatDuration(WholeSeconds(static_cast<double>(length->frames) / length->sampleRate));
  }
  return EngineDurationText(engine, path);
}

std::string EngineDurationText(PlaybackEngine& engine, const std::string& path) {
  const StreamHandle stream = engine.CreateStream(path);
  const double seconds = engine.BytesToSeconds(stream, engine.GetLength(stream));
  engine.FreeStream(stream);
  return FormatDuration(WholeSeconds(seconds));
}

}  // namespace tavio
