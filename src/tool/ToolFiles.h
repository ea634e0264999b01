#pragma once
// File handling shared by the tavio-tool commands: every failure is printed
// as "tavio-tool: ..." on stderr, so commands only decide the exit status.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavio::tool {

// Prints "tavio-tool: message" to stderr and returns 1, the status of a
// command that failed on its input or output.
int Fail(std::string_view message);

// The whole file, or nothing after printing why (missing, unreadable, not a
// regular file, larger than maxBytes).
std::optional<std::string> ReadInputFile(std::string_view path, std::size_t maxBytes = std::size_t{1} << 30);

// Replaces path with bytes (temporary file, then rename), or prints why not.
bool WriteOutputFile(std::string_view path, std::string_view bytes);

// Writes bytes to standard output unchanged, or prints why not.
bool WriteStandardOutput(std::string_view bytes);

}  // namespace tavio::tool
