/*
 * Loads the tags module once, in a function-local static, and every later call reuses that result.
 * When the load fails, ReadTagLibTags returns false, and LoadTagLibModule only forces that first
 * load.
 */
#include "tags/ModuleTagLibReader.h"

#include "base/PlayerModule.h"
#include "tags/TagLibModule.h"

namespace tavio {
namespace {

const TagLibModuleFunctions* Module() {
  static const TagLibModuleFunctions* const functions = LoadPlayerModule<TagLibModuleFunctions>(
      kTagLibModuleFile, kTagLibModuleEntry, "tags of FLAC, Ogg, MP4 and WAV files cannot be read");
  return functions;
}

}  // namespace

bool ReadTagLibTags(const SongFile& file, SongKind kind, TagInfo& info) {
  const TagLibModuleFunctions* module = Module();
  return module && module->readTags(file, kind, info);
}

void LoadTagLibModule() { Module(); }

}  // namespace tavio
