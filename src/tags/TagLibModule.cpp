// The entry point of the tags module (tavio-taglib.so), which holds
// TagLibReader.cpp and everything it needs. Nothing else leaves the module.

#include "tags/TagLibModule.h"

extern "C" __attribute__((visibility("default"))) const tavio::TagLibModuleFunctions* tavio_taglib_module() {
  static constexpr tavio::TagLibModuleFunctions kFunctions{&tavio::ReadTagLibTags};
  return &kFunctions;
}
