#pragma once
// The sound server module's one entry point, shared by the module and the
// player that loads it: the PulseAudio client's output and master volume.

#include "effects/ServerMasterVolume.h"
#include "playback/ServerOutput.h"

namespace tavio {

struct SoundServerModuleFunctions {
  std::unique_ptr<AudioOutput> (*openOutput)(int sampleRate);
  std::unique_ptr<MasterVolume> (*openMasterVolume)();
};

inline constexpr char kSoundServerModuleFile[] = "tavio-sound.so";
inline constexpr char kSoundServerModuleEntry[] = "tavio_sound_server_module";

}  // namespace tavio

extern "C" const tavio::SoundServerModuleFunctions* tavio_sound_server_module();
