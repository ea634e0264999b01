#pragma once
// Copying a file so that the target is never seen half-written: the bytes go
// to a temporary name beside the target, which is then renamed over it.

#include <filesystem>

namespace tavio {

// Copies from onto to, replacing an existing to. Returns false when anything
// failed; the temporary file is then removed and an existing to is untouched.
bool CopyFileThroughTemporary(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace tavio
