#pragma once
// Files the program loads and writes back (playlists, settings) that did not
// load whole are moved aside before anything is written there, so the user's
// bytes survive beside the fresh file as "<name>.bad-<YYYYMMDD-HHMMSS>".

#include <filesystem>
#include <optional>
#include <vector>

namespace tavio {

// Renames the file to "<name>.bad-<local time>" in its folder (with "-2",
// "-3", ... when that name is taken; an existing file is never replaced) and
// records the new path for the notice. Returns the new path, or nothing when
// the file could not be renamed.
std::optional<std::filesystem::path> SetFileAside(const std::filesystem::path& path);

// The files set aside since the last call, oldest first, for the one notice
// that names them. Safe to call from any thread.
std::vector<std::filesystem::path> TakeFilesSetAside();

}  // namespace tavio
