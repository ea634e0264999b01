/*
 * Wraps a read-only file descriptor and reads the file's first 16384 and last 4096 bytes into
 * memory when it opens. read serves a range from the head copy when the whole range lies in it,
 * and from the tail copy when the range starts inside a complete tail. Any other range goes to
 * pread through readFromDisk. A SongFile made by FromBytes has no descriptor and holds every byte
 * in the head. Moves hand the descriptor over and leave the source at -1, so only one object
 * closes it.
 */
#include "tags/SongFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace tavio {

std::optional<SongFile> SongFile::Open(const std::filesystem::path& path, OpenError* error) {
  // Writes the reason only when the caller passed somewhere to put it, and yields an empty
  // optional.
  auto fail = [error](OpenError why) {
    if (error) *error = why;
    return std::nullopt;
  };
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  // A path with a non-directory component (ENOTDIR) counts as missing, like ENOENT. Any other
  // error, such as a denied permission, is Unreadable.
  if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? OpenError::Missing : OpenError::Unreadable);
  struct stat st {};
  // Directories, devices, FIFOs and sockets are refused here. The descriptor is closed by hand
  // because no SongFile owns it yet.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(OpenError::Unreadable);
  }
  SongFile file(fd, static_cast<std::uint64_t>(st.st_size));
  // A file of at most 20480 bytes is read whole into the head in one request, and tail_ stays
  // empty.
  if (file.size_ <= kHeadBytes + kTailBytes) {
    file.head_ = file.readFromDisk(0, file.size_);  // the head holds it all
  } else {
    file.head_ = file.readFromDisk(0, kHeadBytes);
    file.tail_ = file.readFromDisk(file.size_ - kTailBytes, kTailBytes);
  }
  return file;
}

SongFile SongFile::FromBytes(std::string bytes) {
  SongFile file(-1, bytes.size());
  file.head_ = std::move(bytes);  // every read is served from the head
  return file;
}

SongFile::SongFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

SongFile::SongFile(SongFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      size_(other.size_),
      head_(std::move(other.head_)),
      tail_(std::move(other.tail_)) {}

SongFile& SongFile::operator=(SongFile&& other) noexcept {
  if (this != &other) {
    // The descriptor this object held is closed before it takes over the other's, so it is not
    // leaked.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
    head_ = std::move(other.head_);
    tail_ = std::move(other.tail_);
  }
  return *this;
}

SongFile::~SongFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string SongFile::read(std::uint64_t offset, std::size_t count) const {
  // Count is cut to what remains. For example, offset 100 with count 50 in a 120-byte file gives
  // 20 bytes.
  if (offset >= size_) return {};
  count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
  // A short file or an in-memory song has its whole content in head_, so every read of it ends
  // here.
  if (offset + count <= head_.size()) return head_.substr(offset, count);
  std::uint64_t tailStart = size_ - tail_.size();
  // The size check confirms that the tail read came back complete. A short tail would make
  // tailStart wrong, so the disk is read instead. A range that starts in the head and runs past it
  // also goes to disk.
  if (offset >= tailStart && tail_.size() == std::min<std::uint64_t>(size_, kTailBytes)) {
    return tail_.substr(offset - tailStart, count);
  }
  return readFromDisk(offset, count);
}

std::string SongFile::readFromDisk(std::uint64_t offset, std::size_t count) const {
  std::string bytes(count, '\0');
  std::size_t filled = 0;
  while (filled < count) {
    ssize_t n = ::pread(fd_, bytes.data() + filled, count - filled, static_cast<off_t>(offset + filled));
    // A read interrupted by a signal is retried rather than taken as an error.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // a read error or a file that shrank: keep what arrived
    filled += static_cast<std::size_t>(n);
  }
  // Only the bytes that actually arrived are returned.
  bytes.resize(filled);
  return bytes;
}

}  // namespace tavio
