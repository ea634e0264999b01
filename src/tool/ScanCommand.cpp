// tavio-tool scan FOLDER: the rows "添加目录" adds for the folder, in its
// order, one per line as title, duration and path separated by tabs.

#include <cstdio>
#include <string>

#include "playback/AudioEngine.h"
#include "playlist/FolderScan.h"
#include "playlist/SongRow.h"
#include "tool/Command.h"

namespace tavio::tool {

namespace {
int RunScan(Args args);
}  // namespace

extern const Command kScanCommand{"scan", "FOLDER", RunScan};

namespace {
int RunScan(Args args) {
  if (args.size() != 1) return UsageError(kScanCommand);
  AudioEngine engine;
  const std::vector<std::string> patterns = FolderScanPatterns();
  const FolderScanVisitor visitor{.onFile =
                                      [&](const std::string& file) {
                                        const PlaylistEntry row = SongRow(engine, file);
                                        std::printf("%s\t%s\t%s\n", row.title.c_str(), row.time.c_str(),
                                                    row.path.c_str());
                                      },
                                  .onFolderDone = {}};
  ScanFolder(std::string(args[0]), patterns, visitor);
  return 0;
}
}  // namespace

}  // namespace tavio::tool
