#pragma once
// The subcommands of tavio-tool. Each takes the arguments after its name and
// returns the process exit status; usage errors print to stderr and return 2.

#include <charconv>
#include <span>
#include <string_view>

namespace tavio::tool {

using Args = std::span<const std::string_view>;

struct Command {
  std::string_view name;
  std::string_view usage;  // argument synopsis shown by "tavio-tool help"
  int (*run)(Args args);
};

// Prints "usage: tavio-tool <name> <usage>" to stderr and returns 2.
int UsageError(const Command& command);

// Reads a whole argument as a number; false for anything else in it.
template <typename Number>
bool ParseNumber(std::string_view text, Number& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace tavio::tool
