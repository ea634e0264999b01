#include "playlist/FileCopy.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace tavio {
namespace {

// A removable disk is often pulled soon after the copy: the bytes must be on it before the rename.
bool FlushToDisk(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return flushed;
}

}  // namespace

bool CopyFileThroughTemporary(const std::filesystem::path& from, const std::filesystem::path& to) {
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path temporary =
      to.parent_path() / ("." + to.filename().string() + ".part-" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter++));
  std::error_code ec;
  const bool copied = std::filesystem::copy_file(from, temporary, std::filesystem::copy_options::overwrite_existing, ec);
  if (copied && !ec && FlushToDisk(temporary)) {
    std::filesystem::rename(temporary, to, ec);
    if (!ec) return true;
  }
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace tavio
