#pragma once
// The run directory holds Bin/ and Lrc/. Stored paths come from a
// case-insensitive file system with backslashes ("\Bin\res\Default.rdb" and
// "Bin\Res\skin.png" name files in one folder), so they are resolved here.

#include <filesystem>
#include <string_view>

namespace tavio {

class RunDirectory {
 public:
  explicit RunDirectory(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }

  // Maps a stored relative path ("\Bin\config\config.ini", "Bin\Res\skin.png")
  // to a path below the root: backslashes become separators, and each existing
  // component is matched without regard to ASCII letter case. Components that
  // do not exist yet keep the spelling given, so the result can be created.
  // A path with a ".." component is refused: the result is the empty path,
  // which names no file, so no stored text can lead outside the root.
  std::filesystem::path Resolve(std::string_view storedPath) const;

 private:
  std::filesystem::path root_;
};

// Chooses the run directory: the executable's own folder when it is writable
// (portable use, the build tree); otherwise $XDG_DATA_HOME/tavio (default
// ~/.local/share/tavio), whose Bin/ is seeded from the executable's folder on
// first use without overwriting anything already there, each file through a
// temporary so an interrupted seeding leaves no torn file. Either folder is
// taken only when IsGuardedByUser holds for it, since the run directory holds
// the settings the player trusts; with neither, the executable's folder serves
// as it is.
RunDirectory LocateRunDirectory(const std::filesystem::path& executableDir);

// The folder of the running program (from /proc/self/exe); the current
// folder when that cannot be read.
std::filesystem::path ExecutableFolder();

// The user's home folder: $HOME when it is an absolute path, else the one the
// password database gives the effective user; empty when neither does. Never
// a shared folder such as /tmp, which another user could prepare.
std::filesystem::path UserHomeFolder();

// True when path (after symbolic links) belongs to the effective user or to
// root and neither its group nor others may write to it: what may hold
// settings the player trusts.
bool IsGuardedByUser(const std::filesystem::path& path);

}  // namespace tavio
