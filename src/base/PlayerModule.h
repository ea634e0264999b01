#pragma once
// Parts of the player that bring large libraries with them live in modules
// beside the program, loaded when first needed, so the window shows before
// those libraries are loaded. A module has one entry point that returns a
// table of its functions; module and player come from one build, so C++
// types may cross.

namespace tavio {

// The address of entry in the module file beside the program, loading the
// module (it stays loaded until the end); nullptr when that fails, after
// printing "tavio: <consequence>: <reason>".
void* OpenPlayerModule(const char* file, const char* entry, const char* consequence);

// The table the module's entry point returns; nullptr as above.
template <typename Table>
const Table* LoadPlayerModule(const char* file, const char* entry, const char* consequence) {
  const auto function = reinterpret_cast<const Table* (*)()>(OpenPlayerModule(file, entry, consequence));
  return function ? function() : nullptr;
}

}  // namespace tavio
