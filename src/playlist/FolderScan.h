#pragma once
// The recursive enumeration behind "add a folder": in each folder, the files
// matching each pattern in turn, then every sub-folder the same way. Window-free
// so it can run on a worker thread.
//
// Names are matched without regard to ASCII letter case, and listed in the
// order of their upper-cased names, because the stored playlists come from a
// case-insensitive file system that enumerated that way. Hidden files are
// included; only regular files (not folders, pipes or devices) match a pattern. A folder reached a second
// time through a symbolic link is skipped, so link loops end.

#include <filesystem>
#include <functional>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tavio {

// "*.<extension>" of every song format, in the order they are applied.
std::vector<std::string> FolderScanPatterns();

// A wildcard match of a whole name: "*" any run of characters, "?" any one
// byte, letters compared without regard to ASCII case.
bool MatchesWildcard(std::string_view name, std::string_view pattern);

struct FolderScanVisitor {
  // Each matching file as folder + name, the folder ending in "/".
  std::function<void(const std::string& file)> onFile;
  // After a folder and all its sub-folders are done (innermost first).
  std::function<void(const std::string& folder)> onFolderDone;
};

// Walks folder; unreadable folders are passed over silently. Returns early,
// without further calls, once stop is requested.
void ScanFolder(const std::string& folder, std::span<const std::string> patterns, const FolderScanVisitor& visitor,
                std::stop_token stop = {});

}  // namespace tavio
