#pragma once
// The sound server's output, as the engine opens it. Two builds provide it:
//   LinkedServerOutput.cpp (part of the playback library): the PulseAudio
//     client linked in, for tavio-tool, the tests and the benchmarks;
//   the player's own (effects/ModuleSoundServer.cpp, which takes the
//     library's place): the client in the sound server module, loaded when
//     first needed, so the player can show its window before libpulse and
//     what it pulls in are loaded.

#include <memory>

#include "playback/AudioOutput.h"

namespace tavio {

// Connects to the sound server ($PULSE_SERVER or the user's default) and
// opens a stream at sampleRate; nullptr when none answers (or the client
// cannot be had). May block for the connection: not for the UI thread.
std::unique_ptr<AudioOutput> OpenServerOutput(int sampleRate);

}  // namespace tavio
