// The entry point of the sound server module (tavio-sound.so), which holds
// the PulseAudio output and master volume. Nothing else leaves the module.

#include "effects/SoundServerModule.h"

extern "C" __attribute__((visibility("default"))) const tavio::SoundServerModuleFunctions*
tavio_sound_server_module() {
  static constexpr tavio::SoundServerModuleFunctions kFunctions{&tavio::OpenServerOutput,
                                                                &tavio::OpenServerMasterVolume};
  return &kFunctions;
}
