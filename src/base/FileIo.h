#pragma once
// Whole-file reading and crash-safe whole-file writing.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavio {

// The whole content of a regular file, or nothing when it is missing,
// unreadable, not a regular file, or larger than maxBytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = std::size_t{1} << 30);

// Replaces the file's content: writes a temporary file in the same folder,
// flushes it to disk and renames it over the target, so readers see either the
// old or the new content and a failure (full disk, crash) leaves the old file.
// Returns false when anything failed; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

}  // namespace tavio
