#pragma once
// Whole-file reading and crash-safe whole-file writing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tavio {

// True when path names a regular file (after symbolic links). Asking never
// opens the path, so a FIFO or a device cannot make it wait.
bool IsRegularFile(const std::filesystem::path& path);

// The whole content of a regular file, or nothing when it is missing,
// unreadable, not a regular file, or larger than maxBytes. A FIFO or a device
// is refused without waiting for a writer.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = std::size_t{1} << 30);

// Replaces the file's content: writes a temporary file in the same folder,
// flushes it to disk, renames it over the target and flushes the folder, so
// readers see either the old or the new content and a failure (full disk,
// crash, power loss) leaves the old file.
// Returns false when anything failed; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content);

// A file written piece by piece that replaces path whole, as
// WriteFileAtomically does, once committed. Until then nothing of it shows
// under path; dropped uncommitted (or when a write failed), it is removed.
class FileReplacement {
 public:
  explicit FileReplacement(const std::filesystem::path& path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // False when the temporary file could not be made or a write failed.
  bool ok() const;
  void Append(std::string_view bytes);
  // Overwrites bytes appended before (a header whose sizes are known last).
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  // Replaces path; false when anything failed.
  bool Commit();

 private:
  struct Temporary;
  std::unique_ptr<Temporary> temporary_;
  bool failed_ = false;
};

// Copies the regular file from onto to in the same way: a temporary file
// beside to, created exclusively, is flushed and renamed over it, so to holds
// the old or the new bytes whole. The copy keeps from's permission bits.
// Returns false when anything failed or stop was requested (checked between
// blocks); to is then untouched and the temporary file is gone.
bool CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to,
                        std::stop_token stop = {});

// Removes the temporary files of writes that never finished (a process
// killed mid-save) anywhere below root: only files named as this code names
// its temporaries, and only when their writer no longer runs or they have
// not been touched for a minute. Stops early when stop is requested.
void RemoveAbandonedTemporaries(const std::filesystem::path& root, std::stop_token stop = {});

}  // namespace tavio
