/*
 * Resolves stored paths against a root, and chooses that root. Resolve walks the path one
 * component at a time and asks MatchComponent for the existing entry in the folder reached so far.
 * LocateRunDirectory first tests the executable's folder, then the folder from XdgDataFolder, each
 * with IsGuardedByUser. Before returning the data folder it fills in its Bin/ through
 * SeedMissingFiles.
 */
#include "base/RunDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "base/FileIo.h"
#include "base/TextCodec.h"

namespace tavio {
namespace fs = std::filesystem;

namespace {

// The entry of folder whose name equals component without regard to case;
// the exact spelling wins when it exists.
fs::path MatchComponent(const fs::path& folder, std::string_view component) {
  fs::path exact = folder / fs::path(std::string(component));
  std::error_code ec;
  // On a listing error the exact spelling is returned. When several names match ignoring case, the
  // first one the listing yields is taken.
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsIgnoringAsciiCase(it->path().filename().string(), component)) return it->path();
  }
  return exact;
}

bool IsWritableFolder(const fs::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

fs::path XdgDataFolder() {
  // A relative $XDG_DATA_HOME is ignored, and the home folder is used instead.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "tavio";
  const fs::path home = UserHomeFolder();
  return home.empty() ? fs::path() : home / ".local/share/tavio";
}

// Copies every file of from that to lacks, each through a temporary file.
void SeedMissingFiles(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path target = to / it->path().lexically_relative(from);
    if (it->is_directory(ec)) {
      fs::create_directories(target, ec);
    } else if (it->is_regular_file(ec) && !fs::exists(fs::symlink_status(target, ec))) {
      CopyFileAtomically(it->path(), target);
    }
  }
}

}  // namespace

fs::path RunDirectory::Resolve(std::string_view storedPath) const {
  fs::path result = root_;
  std::size_t start = 0;
  // The <= reads the text after the last separator too. "\Bin\Res\skin.png" gives "", "Bin", "Res"
  // and "skin.png", and the empty one is skipped, so a leading separator stays below the root.
  while (start <= storedPath.size()) {
    std::size_t end = storedPath.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = storedPath.size();
    std::string_view component = storedPath.substr(start, end - start);
    if (component == "..") return {};
    if (!component.empty() && component != ".") result = MatchComponent(result, component);
    start = end + 1;
  }
  return result;
}

RunDirectory LocateRunDirectory(const fs::path& executableDir) {
  if (IsWritableFolder(executableDir) && IsGuardedByUser(executableDir)) return RunDirectory(executableDir);
  const fs::path data = XdgDataFolder();
  std::error_code ec;
  // create_directories returns false without an error when the folder already exists, so only a
  // real error falls back.
  if (data.empty() || (!fs::create_directories(data, ec) && ec) || !IsGuardedByUser(data)) {
    return RunDirectory(executableDir);
  }
  if (fs::is_directory(executableDir / "Bin", ec)) SeedMissingFiles(executableDir / "Bin", data / "Bin");
  return RunDirectory(data);
}

fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path(error) : program.parent_path();
}

fs::path UserHomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  return found->pw_dir && *found->pw_dir == '/' ? fs::path(found->pw_dir) : fs::path();
}

bool IsGuardedByUser(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  // For example, a folder the user owns with mode 0755 passes, while 0775 fails on the group write
  // bit.
  return (st.st_uid == ::geteuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace tavio
