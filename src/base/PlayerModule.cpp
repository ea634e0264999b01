/*
 * Opens a module in the program's folder and resolves one symbol, reporting any failure on stderr.
 */
#include "base/PlayerModule.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>

#include "base/RunDirectory.h"

namespace tavio {

void* OpenPlayerModule(const char* file, const char* entry, const char* consequence) {
  const std::filesystem::path path = ExecutableFolder() / file;
  // RTLD_NOW makes unresolved symbols fail here rather than at a later call. RTLD_LOCAL keeps the
  // module's symbols out of the global lookup.
  void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  void* address = module ? ::dlsym(module, entry) : nullptr;
  if (!address) {
    const char* reason = ::dlerror();
    std::fprintf(stderr, "tavio: %s: %s\n", consequence, reason ? reason : path.c_str());
  }
  return address;
}

}  // namespace tavio
