#include "base/RunDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "base/TextCodec.h"

namespace tavio {
namespace fs = std::filesystem;

namespace {

// The entry of folder whose name equals component without regard to case;
// the exact spelling wins when it exists.
fs::path MatchComponent(const fs::path& folder, std::string_view component) {
  fs::path exact = folder / fs::path(std::string(component));
  std::error_code ec;
  if (fs::exists(exact, ec)) return exact;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (EqualsIgnoringAsciiCase(it->path().filename().string(), component)) return it->path();
  }
  return exact;
}

bool IsWritableFolder(const fs::path& folder) { return ::access(folder.c_str(), W_OK) == 0; }

fs::path XdgDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "tavio";
  const char* home = std::getenv("HOME");
  return fs::path(home && *home ? home : "/tmp") / ".local/share/tavio";
}

}  // namespace

fs::path RunDirectory::Resolve(std::string_view storedPath) const {
  fs::path result = root_;
  std::size_t start = 0;
  while (start <= storedPath.size()) {
    std::size_t end = storedPath.find_first_of("\\/", start);
    if (end == std::string_view::npos) end = storedPath.size();
    std::string_view component = storedPath.substr(start, end - start);
    if (!component.empty() && component != ".") result = MatchComponent(result, component);
    start = end + 1;
  }
  return result;
}

RunDirectory LocateRunDirectory(const fs::path& executableDir) {
  if (IsWritableFolder(executableDir)) return RunDirectory(executableDir);
  fs::path data = XdgDataFolder();
  std::error_code ec;
  fs::create_directories(data, ec);
  if (fs::is_directory(executableDir / "Bin", ec)) {
    fs::copy(executableDir / "Bin", data / "Bin", fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
  }
  return RunDirectory(data);
}

}  // namespace tavio
