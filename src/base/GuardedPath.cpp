/*
 * Resolves both paths to canonical form. It then climbs from the path towards the filesystem root,
 * requiring IsGuardedByUser at every level until it reaches root.
 */
#include "base/GuardedPath.h"

#include <system_error>

#include "base/RunDirectory.h"

namespace tavio {
namespace fs = std::filesystem;

bool IsGuardedUpTo(const fs::path& path, const fs::path& root) {
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  if (ec) return false;
  const fs::path realRoot = fs::canonical(root, ec);
  if (ec) return false;
  // The path itself is checked first, and root is checked before it is accepted.
  for (fs::path at = real;; at = at.parent_path()) {
    if (!IsGuardedByUser(at)) return false;
    if (at == realRoot) return true;
    if (at == at.parent_path()) return false;  // not below root
  }
}

}  // namespace tavio
