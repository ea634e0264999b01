// tavio-tool lyrics-fetch: the player's automatic lyrics fetch without the
// window. It asks the lyric sources in the player's order, with the service
// addresses of the run directory's settings, and prints the LRC text the
// player would save (as UTF-8; the player stores it as GB18030), so the
// chain can be checked by hand or from a script.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "base/RunDirectory.h"
#include "config/ConfigStore.h"
#include "lyrics/LyricSources.h"
#include "net/NetworkHttpClient.h"
#include "online/ServiceAddress.h"
#include "tool/Command.h"
#include "tool/ToolFiles.h"

namespace tavio::tool {

namespace {
int RunLyricsFetch(Args args);
}  // namespace

extern const Command kLyricsFetchCommand{
    "lyrics-fetch", "--title T --artist A [--album B] [--duration SECONDS] [--run-dir DIR]", RunLyricsFetch};

namespace {

int RunLyricsFetch(Args args) {
  LyricQuery query;
  std::optional<std::string> runDir;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    if (i + 1 == args.size()) return UsageError(kLyricsFetchCommand);
    const std::string_view option = args[i];
    const std::string value(args[i + 1]);
    if (option == "--title") {
      query.title = value;
    } else if (option == "--artist") {
      query.artist = value;
    } else if (option == "--album") {
      query.album = value;
    } else if (option == "--duration") {
      if (!ParseNumber(value, query.durationSeconds) || query.durationSeconds < 0) {
        return UsageError(kLyricsFetchCommand);
      }
    } else if (option == "--run-dir") {
      runDir = value;
    } else {
      return UsageError(kLyricsFetchCommand);
    }
  }
  if (query.title.empty() || query.artist.empty()) return UsageError(kLyricsFetchCommand);

  const ConfigStore config(runDir ? RunDirectory(*runDir) : LocateRunDirectory(ExecutableFolder()),
                           ConfigStore::ChangeDetection::FileStamps);
  const LyricServices services{ServiceAddress(config, OnlineService::LyricsServer),
                               ServiceAddress(config, OnlineService::Lrclib)};
  const FoundLyrics found = FindSongLyrics(NetworkHttpClient(), services, query);
  if (found.text.empty()) return Fail("no lyrics found (" + found.failure + ")");
  return WriteStandardOutput(found.text) ? 0 : 1;
}

}  // namespace
}  // namespace tavio::tool
