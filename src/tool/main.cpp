// tavio-tool: the command-line companion of the player. It shares the
// window-free core with the player, so what it prints is what the player sees.

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

#include "tool/Command.h"

namespace tavio::tool {

extern const Command kRdbCommand;
extern const Command kSkinpackCommand;
extern const Command kTagsCommand;
extern const Command kLrcCommand;
extern const Command kLyricsCodeCommand;
extern const Command kLyricsFetchCommand;
extern const Command kDurationCommand;
extern const Command kPlayCommand;
extern const Command kRenderCommand;
extern const Command kScanCommand;
extern const Command kReplayGainCommand;

namespace {
int Help(Args args);

// Copies of the command records, in the order help lists them. Dispatch in main runs the first
// record whose name matches.
const std::array kCommands{
    Command{"help", "", Help},
    kRdbCommand,
    kSkinpackCommand,
    kTagsCommand,
    kLrcCommand,
    kLyricsCodeCommand,
    kLyricsFetchCommand,
    kDurationCommand,
    kPlayCommand,
    kRenderCommand,
    kScanCommand,
    kReplayGainCommand,
};

// Ignores its arguments. main also calls it when no command is given.
int Help(Args) {
  std::fputs("usage: tavio-tool COMMAND [ARGS...]\n\ncommands:\n", stdout);
  for (const Command& command : kCommands) {
    std::printf("  %.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
                static_cast<int>(command.usage.size()), command.usage.data());
  }
  return 0;
}
}  // namespace

// Returns 2 for a malformed command line, kept apart from the 1 that commands return when their
// input or output fails.
int UsageError(const Command& command) {
  std::fprintf(stderr, "usage: tavio-tool %.*s %.*s\n", static_cast<int>(command.name.size()), command.name.data(),
               static_cast<int>(command.usage.size()), command.usage.data());
  return 2;
}

}  // namespace tavio::tool

int main(int argc, char** argv) {
  using namespace tavio::tool;
  // Skips the program name. When argc is 0, std::min makes both ends argv, so args is empty
  // instead of starting past the end.
  std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
  if (args.empty()) {
    // With no command, the command list goes to stdout, but the status is 2 as for any usage
    // error.
    Help({});
    return 2;
  }
  for (const Command& command : kCommands) {
    // The command sees only what follows its name: "tavio-tool tags a.flac" runs RunTags with the
    // one argument "a.flac".
    if (command.name == args.front()) return command.run(Args(args).subspan(1));
  }
  // An unknown command also exits with 2, the usage-error status.
  std::fprintf(stderr, "tavio-tool: unknown command \"%.*s\" (try: tavio-tool help)\n", static_cast<int>(args.front().size()),
               args.front().data());
  return 2;
}
