#pragma once
// Runs tavio-tool (TAVIO_TOOL_PATH) as a user at a shell would.

#include <sys/wait.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "support/TempDir.h"

namespace tavio::test {

struct ToolRun {
  int status = -1;
  std::string out;  // standard output, byte for byte
  std::string err;
};

// Runs tavio-tool with args (each quoted for the shell; test paths hold no
// quotes), its standard error kept in dir.
inline ToolRun RunTool(const TempDir& dir, std::initializer_list<std::string> args) {
  std::string command = "'" TAVIO_TOOL_PATH "'";
  for (const std::string& arg : args) command += " '" + arg + "'";
  command += " 2>'" + (dir / "stderr").string() + "'";
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = dir.read("stderr");
  return run;
}

}  // namespace tavio::test
