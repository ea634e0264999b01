#pragma once
// Whether a program below the run directory may be started: nobody but the
// user may change it, nor swap it through a folder above it.

#include <filesystem>

namespace tavio {

// True when path and every folder above it up to root (both after symbolic
// links; path below root) are guarded by the user (IsGuardedByUser): whoever
// may write to a folder on the way could rename it and put another program
// in its place.
bool IsGuardedUpTo(const std::filesystem::path& path, const std::filesystem::path& root);

}  // namespace tavio
