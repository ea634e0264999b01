#pragma once
// The tags module's one entry point, shared by the module and the player
// that loads it: the TagLib reader.

#include "tags/TagLibReader.h"

namespace tavio {

struct TagLibModuleFunctions {
  bool (*readTags)(const SongFile& file, SongKind kind, TagInfo& info);
};

inline constexpr char kTagLibModuleFile[] = "tavio-taglib.so";
inline constexpr char kTagLibModuleEntry[] = "tavio_taglib_module";

}  // namespace tavio

extern "C" const tavio::TagLibModuleFunctions* tavio_taglib_module();
