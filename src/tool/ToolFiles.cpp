/*
 * Wraps the base file routines so that each failure prints one "tavio-tool:" line on stderr and
 * the caller only receives a result to turn into an exit status.
 */
#include "tool/ToolFiles.h"

#include <cstdio>
#include <string>

#include "base/FileIo.h"

namespace tavio::tool {

int Fail(std::string_view message) {
  // The length is passed explicitly because the message is a string_view that need not end in a
  // null.
  std::fprintf(stderr, "tavio-tool: %.*s\n", static_cast<int>(message.size()), message.data());
  return 1;
}

std::optional<std::string> ReadInputFile(std::string_view path, std::size_t maxBytes) {
  std::optional<std::string> bytes = ReadWholeFile(std::string(path), maxBytes);
  if (!bytes) Fail("cannot read \"" + std::string(path) + "\" (missing, unreadable, not a file or too large)");
  return bytes;
}

bool WriteOutputFile(std::string_view path, std::string_view bytes) {
  if (WriteFileAtomically(std::string(path), bytes)) return true;
  Fail("cannot write \"" + std::string(path) + "\"");
  return false;
}

bool WriteStandardOutput(std::string_view bytes) {
  // Success needs both the full write and a successful flush, so a closed pipe or a full disk is
  // reported here rather than lost at exit.
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0) return true;
  Fail("cannot write to standard output");
  return false;
}

}  // namespace tavio::tool
