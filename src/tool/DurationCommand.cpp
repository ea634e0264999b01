// tavio-tool duration FILE...: the playlist's duration text of each file, one
// per line ("00:00" for a file that cannot be opened).

#include <cstdio>
#include <string>

#include "playback/AudioEngine.h"
#include "playback/DurationText.h"
#include "tool/Command.h"

namespace tavio::tool {

namespace {
int RunDuration(Args args);
}  // namespace

extern const Command kDurationCommand{"duration", "FILE...", RunDuration};

namespace {
int RunDuration(Args args) {
  if (args.empty()) return UsageError(kDurationCommand);
  AudioEngine engine;
  for (std::string_view path : args) std::printf("%s\n", DurationText(engine, std::string(path)).c_str());
  return 0;
}
}  // namespace

}  // namespace tavio::tool
