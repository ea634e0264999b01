#include "base/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <utility>

namespace tavio {
namespace {

// Owns a POSIX file descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~FileDescriptor() { close(); }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  bool close() {
    if (fd_ < 0) return true;
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool IsRegularFile(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return std::nullopt;
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<std::size_t>(st.st_size) > maxBytes) return std::nullopt;
  std::string content;
  content.resize(static_cast<std::size_t>(st.st_size));
  std::size_t filled = 0;
  for (;;) {
    if (filled == content.size()) {
      if (content.size() >= maxBytes) break;
      content.resize(std::min(maxBytes, content.size() + 4096));  // the file may have grown
    }
    ssize_t n = ::read(fd.get(), content.data() + filled, content.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  content.resize(filled);
  return content;
}

namespace {

// Temporary files are named ".<target>.tmp-<writer pid>-<6 random>", so a
// later start can tell its own abandoned ones from anything else.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kRandomPartSize = 6;  // what mkostemp puts in place of "XXXXXX"
// A temporary untouched for this long is no write in progress, whoever wrote it.
constexpr auto kAbandonedAfter = std::chrono::minutes(1);

// The writer's pid of a name shaped as a temporary; nothing for any other name.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
  if (name.size() <= kRandomPartSize + 1 || name.front() != '.') return std::nullopt;
  const std::string_view random = name.substr(name.size() - kRandomPartSize);
  name.remove_suffix(kRandomPartSize);
  if (!std::all_of(random.begin(), random.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) ||
      !name.ends_with('-')) {
    return std::nullopt;
  }
  name.remove_suffix(1);  // ".<target>.tmp-<pid>"
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string_view::npos || mark < 2) return std::nullopt;  // the target's name is not empty
  const std::string_view digits = name.substr(mark + kTemporaryMark.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (error != std::errc() || end != digits.data() + digits.size() || pid <= 0) return std::nullopt;
  return pid;
}

bool ProcessRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A new file beside a target, created exclusively under a random name (so
// nothing planted under a guessed name is written through), which either
// replaces the target whole or is removed.
class TemporaryBeside {
 public:
  explicit TemporaryBeside(const std::filesystem::path& target) : target_(target) {
    if (target.filename().empty()) return;
    std::string name = target.filename().string();
    name.insert(0, 1, '.');
    name += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-XXXXXX";
    name_ = (target.parent_path() / name).string();
    fd_ = FileDescriptor(::mkostemp(name_.data(), O_CLOEXEC));
    if (!fd_.valid()) name_.clear();
  }
  TemporaryBeside(const TemporaryBeside&) = delete;
  TemporaryBeside& operator=(const TemporaryBeside&) = delete;
  ~TemporaryBeside() {
    if (!name_.empty()) ::unlink(name_.c_str());
  }

  int fd() const { return fd_.get(); }
  bool valid() const { return fd_.valid(); }

  // Flushes the bytes, renames the file over the target and flushes the
  // folder, so after a crash the name holds the old or the new file whole.
  bool Commit() {
    bool ok = ::fsync(fd_.get()) == 0;
    ok = fd_.close() && ok;
    if (!ok || ::rename(name_.c_str(), target_.c_str()) != 0) return false;
    name_.clear();
    FlushFolder(target_.parent_path());
    return true;
  }

 private:
  // Not every file system can flush a folder; the rename has happened either way.
  static void FlushFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid()) ::fsync(dir.get());
  }

  std::filesystem::path target_;
  std::string name_;  // empty once renamed or when creation failed
  FileDescriptor fd_{-1};
};

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view content) {
  TemporaryBeside temp(path);
  if (!temp.valid()) return false;
  struct stat old {};
  const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
  return ::fchmod(temp.fd(), mode) == 0 && WriteAll(temp.fd(), content) && temp.Commit();
}

struct FileReplacement::Temporary {
  explicit Temporary(const std::filesystem::path& path) : file(path) {}
  TemporaryBeside file;
};

FileReplacement::FileReplacement(const std::filesystem::path& path)
    : temporary_(std::make_unique<Temporary>(path)), failed_(!temporary_->file.valid()) {
  failed_ = failed_ || ::fchmod(temporary_->file.fd(), 0644) != 0;
}

FileReplacement::~FileReplacement() = default;

bool FileReplacement::ok() const { return !failed_; }

void FileReplacement::Append(std::string_view bytes) {
  failed_ = failed_ || !WriteAll(temporary_->file.fd(), bytes);
}

void FileReplacement::WriteAt(std::uint64_t offset, std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    const ssize_t n = ::pwrite(temporary_->file.fd(), bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    failed_ = n <= 0;
    if (failed_) break;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    offset += static_cast<std::uint64_t>(n);
  }
}

bool FileReplacement::Commit() { return !failed_ && temporary_->file.Commit(); }

bool CopyFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to, std::stop_token stop) {
  FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (!source.valid() || ::fstat(source.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  TemporaryBeside temp(to);
  if (!temp.valid() || ::fchmod(temp.fd(), st.st_mode & 0777) != 0) return false;
  std::string buffer(std::size_t{1} << 16, '\0');
  for (;;) {
    if (stop.stop_requested()) return false;
    const ssize_t n = ::read(source.get(), buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    if (!WriteAll(temp.fd(), std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
  }
  return !stop.stop_requested() && temp.Commit();
}

void RemoveAbandonedTemporaries(const std::filesystem::path& root, std::stop_token stop) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
  for (; !error && it != fs::recursive_directory_iterator() && !stop.stop_requested(); it.increment(error)) {
    const std::optional<pid_t> writer = TemporaryWriter(it->path().filename().string());
    std::error_code statusError;
    // Links are never followed: only a file we created ourselves is removed.
    if (!writer || !fs::is_regular_file(it->symlink_status(statusError))) continue;
    const auto written = fs::last_write_time(it->path(), statusError);
    const bool stale = !statusError && fs::file_time_type::clock::now() - written > kAbandonedAfter;
    if (stale || !ProcessRuns(*writer)) fs::remove(it->path(), statusError);
  }
}

}  // namespace tavio
