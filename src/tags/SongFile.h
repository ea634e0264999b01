#pragma once
// An audio file opened once for all tag and stream readers. The readers look
// at the start and the end of a file and rarely anywhere else, so both are
// read when the file is opened and later reads there cost no system call.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tavio {

class SongFile {
 public:
  enum class OpenError { Missing, Unreadable };

  // Opens a regular file for reading. A directory, a device or a file without
  // read permission is Unreadable; nothing at the path is Missing.
  static std::optional<SongFile> Open(const std::filesystem::path& path, OpenError* error = nullptr);
  // A song whose bytes are already in memory.
  static SongFile FromBytes(std::string bytes);

  SongFile(SongFile&& other) noexcept;
  SongFile& operator=(SongFile&& other) noexcept;
  SongFile(const SongFile&) = delete;
  SongFile& operator=(const SongFile&) = delete;
  ~SongFile();

  std::uint64_t size() const { return size_; }

  // The bytes from offset on, at most count of them: fewer where the file ends
  // (nothing at or past the end) or a read fails.
  std::string read(std::uint64_t offset, std::size_t count) const;

 private:
  SongFile(int fd, std::uint64_t size);
  std::string readFromDisk(std::uint64_t offset, std::size_t count) const;

  static constexpr std::size_t kHeadBytes = 16384;
  static constexpr std::size_t kTailBytes = 4096;

  int fd_ = -1;
  std::uint64_t size_ = 0;
  std::string head_;  // the first kHeadBytes of the file (all of a short file)
  std::string tail_;  // the last kTailBytes, ending at size_; empty when the head holds all
};

}  // namespace tavio
