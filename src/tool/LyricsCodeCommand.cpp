// tavio-tool lyrics-code: the check value the lyrics server wants with a
// download, for trying the server's protocol by hand.

#include <cstdio>

#include "lyrics/LyricSearch.h"
#include "tool/Command.h"

namespace tavio::tool {

int RunLyricsCode(Args args);
extern constinit const Command kLyricsCodeCommand{"lyrics-code", "ID ARTIST TITLE", RunLyricsCode};

int RunLyricsCode(Args args) {
  if (args.size() != 3) return UsageError(kLyricsCodeCommand);
  std::printf("%d\n", static_cast<int>(LyricsCode(args[0], args[1], args[2])));
  return 0;
}

}  // namespace tavio::tool
