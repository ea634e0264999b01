#include "playback/DurationText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "playback/PlaybackEngine.h"

namespace tavio {

std::string MinutesSecondsText(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(seconds, 0);
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

std::string DurationText(PlaybackEngine& engine, const std::string& path) {
  const StreamHandle stream = engine.CreateStream(path);
  const double seconds = engine.BytesToSeconds(stream, engine.GetLength(stream));
  engine.FreeStream(stream);
  return MinutesSecondsText(static_cast<std::int64_t>(std::trunc(seconds)));
}

}  // namespace tavio
