/*
 * Moves a damaged file to a timestamped name beside it, trying numbered names until one is free.
 * Each new path goes into a mutex-guarded list, which TakeFilesSetAside empties.
 */
#include "base/SetAside.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <ctime>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>

namespace tavio {
namespace fs = std::filesystem;
namespace {

std::mutex gSetAsideMutex;
std::vector<fs::path> gSetAside;  // guarded by gSetAsideMutex

std::string LocalTimeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Where the file system cannot rename without replacing, a look first is the
// best there is: nobody else writes names like these.
bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // EINVAL means the file system rejects RENAME_NOREPLACE. Other errors are left in errno for the
  // caller.
  if (errno != EINVAL) return false;
  std::error_code ec;
  if (fs::exists(to, ec) || ec) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

std::optional<fs::path> SetFileAside(const fs::path& path) {
  const std::string base = path.string() + ".bad-" + LocalTimeStamp();
  constexpr int kNamesTried = 100;
  for (int n = 1; n <= kNamesTried; ++n) {
    // Tries "<base>", then "<base>-2" up to "<base>-100". Only EEXIST moves on to the next name.
    const fs::path target = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    if (RenameWithoutReplacing(path, target)) {
      std::lock_guard lock(gSetAsideMutex);
      gSetAside.push_back(target);
      return target;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

std::vector<fs::path> TakeFilesSetAside() {
  std::lock_guard lock(gSetAsideMutex);
  // Leaves the list empty, so each path is handed out once.
  return std::exchange(gSetAside, {});
}

}  // namespace tavio
