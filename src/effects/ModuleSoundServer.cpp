// The player's sound server output and master volume: the PulseAudio client
// lives in the sound server module, loaded beside the program by the first
// caller (the engine opens its output on a worker once the window is on
// screen). Without the module both act as when no server answers: the null
// output plays, the master volume is unavailable.

#include "base/PlayerModule.h"
#include "effects/SoundServerModule.h"

namespace tavio {
namespace {

const SoundServerModuleFunctions* Module() {
  static const SoundServerModuleFunctions* const functions = LoadPlayerModule<SoundServerModuleFunctions>(
      kSoundServerModuleFile, kSoundServerModuleEntry, "no sound server can be reached");
  return functions;
}

}  // namespace

std::unique_ptr<AudioOutput> OpenServerOutput(int sampleRate) {
  const SoundServerModuleFunctions* module = Module();
  return module ? module->openOutput(sampleRate) : nullptr;
}

std::unique_ptr<MasterVolume> OpenServerMasterVolume() {
  const SoundServerModuleFunctions* module = Module();
  return module ? module->openMasterVolume() : std::make_unique<NullMasterVolume>();
}

}  // namespace tavio
