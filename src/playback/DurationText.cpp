#include "playback/DurationText.h"

#include "base/DurationFormat.h"
#include "playback/PlaybackEngine.h"

namespace tavio {

std::string DurationText(PlaybackEngine& engine, const std::string& path) {
  const StreamHandle stream = engine.CreateStream(path);
  const double seconds = engine.BytesToSeconds(stream, engine.GetLength(stream));
  engine.FreeStream(stream);
  return FormatDuration(WholeSeconds(seconds));
}

}  // namespace tavio
