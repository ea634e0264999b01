// tavio-tool skinpack: builds and checks skin packs (Bin/Res/Skin.rdb).

#include <cstdio>
#include <string>
#include <vector>

#include "tool/Command.h"
#include "tool/ToolFiles.h"
#include "ui/SkinPack.h"

namespace tavio::tool {

// RunSkinpack is declared outside the anonymous namespace and ahead of the command record, so the
// constinit record can name it as its run function.
int RunSkinpack(Args args);
extern constinit const Command kSkinpackCommand{"skinpack", "pack OUT PICTURE... | check PACK", RunSkinpack};

namespace {

// Reads every picture before building anything. The first unreadable one ends the command with
// status 1 and no output file, and ReadInputFile has already printed why.
int Pack(std::string_view output, Args picturePaths) {
  std::vector<std::string> pictures;
  for (std::string_view path : picturePaths) {
    std::optional<std::string> bytes = ReadInputFile(path);
    if (!bytes) return 1;
    pictures.push_back(*std::move(bytes));
  }
  std::string pack = BuildSkinPack(pictures);
  // BuildSkinPack returning an empty pack is reported as the separator failure, and nothing is
  // written.
  if (pack.empty()) return Fail("found no separator that occurs in none of the pictures");
  if (!WriteOutputFile(output, pack)) return 1;
  // %.*s with an explicit length, because the output path is a string_view with no terminating
  // null.
  std::printf("packed %zu pictures into %.*s (%zu bytes)\n", pictures.size(), static_cast<int>(output.size()),
              output.data(), pack.size());
  return 0;
}

// Prints the loader's message and the picture count; succeeds only for a pack
// the appearance window would show.
int Check(std::string_view path) {
  std::optional<std::string> bytes = ReadInputFile(path);
  if (!bytes) return 1;
  SkinPackResult result = LoadSkinPack(*bytes);
  std::printf("%s: %zu pictures\n", result.message.c_str(), result.pictures.size());
  return result.ok ? 0 : 1;
}

}  // namespace

int RunSkinpack(Args args) {
  // "pack" needs an output and at least one picture, so three arguments at least. "check" takes
  // exactly one pack. Anything else, such as "pack OUT" with no pictures, prints the usage line
  // and returns 2.
  if (args.size() >= 3 && args[0] == "pack") return Pack(args[1], args.subspan(2));
  if (args.size() == 2 && args[0] == "check") return Check(args[1]);
  return UsageError(kSkinpackCommand);
}

}  // namespace tavio::tool
