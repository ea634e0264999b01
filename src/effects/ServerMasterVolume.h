#pragma once
// The sound server's master volume, as the player opens it. Like the server
// output (playback/ServerOutput.h) it has two builds: LinkedServerMasterVolume.cpp
// with the PulseAudio client linked in, and the player's own, from the sound
// server module (ModuleSoundServer.cpp).

#include <memory>

#include "effects/MasterVolume.h"

namespace tavio {

// Starts connecting at once and answers on the calling (user-interface)
// thread; Unavailable when there is no server (or no client to reach it).
std::unique_ptr<MasterVolume> OpenServerMasterVolume();

}  // namespace tavio
