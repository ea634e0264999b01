// Stands in for the C library's fsync in the base tests: it records each
// folder flushed and passes every call on to the real fsync.

#include "FlushedFolders.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <string>

namespace tavio::test {
namespace {
std::mutex flushedMutex;
}

std::vector<std::filesystem::path>& FlushedFolders() {
  static std::vector<std::filesystem::path> folders;
  return folders;
}

}  // namespace tavio::test

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static const auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link.data(), link.size());
    std::lock_guard lock(tavio::test::flushedMutex);
    if (n > 0) tavio::test::FlushedFolders().emplace_back(link.substr(0, static_cast<std::size_t>(n)));
  }
  return real(fd);
}
